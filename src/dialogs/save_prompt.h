// The question before a changed game is left: "Save before proceding?".
#pragma once

#include "ui/message_box.h"

namespace zen {

struct App;

// The question sits where a message would, in a box of the same size.
inline constexpr PopUpBlock kSavePromptBlock = kMessageBoxBlock;

inline constexpr int kAnswerYes = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerNo = 3;

// Sets ui.DialogResult: No at once when Ask 'Save Change?' is off; otherwise the player's
// answer, the screen beneath put back. Yes saves the game; when that save does not happen
// (the name entry cancelled, or "Can't save.") the answer becomes Cancel, so the command
// that asked does not throw the game away.
void AskSaveBeforeProceeding(App& app);

// Draws the question with its Yes, No and Cancel buttons over the screen and waits for the
// answer (ui.DialogResult). Saves nothing and restores nothing.
void SavePromptDialog(App& app);

}  // namespace zen
