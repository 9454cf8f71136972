// The question before a changed game is left: "Save before proceding?".
#pragma once

#include "ui/message_box.h"

namespace zen {

struct App;

// The question sits where a message would, in a box of the same size.
inline constexpr PopUpBlock kSavePromptBlock = kMessageBoxBlock;

// The player's answer; each is also the number of its button in the control table.
enum class SaveAnswer { Yes = 1, Cancel = 2, No = 3 };

// No at once when Ask 'Save Change?' is off; otherwise the player's answer, the screen
// beneath put back. Yes saves the game; when that save does not happen
// (the name entry cancelled, or "Can't save.") the answer becomes Cancel, so the command
// that asked does not throw the game away.
SaveAnswer AskSaveBeforeProceeding(App& app);

// Draws the question with its Yes, No and Cancel buttons over the screen and waits for the
// answer. Saves nothing and restores nothing.
SaveAnswer SavePromptDialog(App& app);

}  // namespace zen
