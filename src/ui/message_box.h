// The message box: one line of text in a framed box with an OK button.
#pragma once

#include "ui/controls.h"

namespace zen {

struct App;

inline constexpr PopUpBlock kMessageBoxBlock{170, 190, 470, 290};

// Shows ui.MessageText (at most 28 characters; centring blanks are put in front of it) and
// returns once the player has answered with any key or click and let go of every key and
// button. The screen under the box is put back as it was.
void ShowMessage(App& app);

}  // namespace zen
