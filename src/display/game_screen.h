// The whole game screen, composed from the status panel, the board and the menu bar.
#pragma once

namespace zen {

struct App;

// Puts the keyboard pointer back at the middle of the board and redraws everything.
void DrawGameScreen(App& app);

}  // namespace zen
