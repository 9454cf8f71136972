// The title screen shown while the game loads.
#pragma once

namespace zen {

struct App;

// Draws the greeting, the version and credit lines and the woven emblem; waits for nothing.
void ShowTitleScreen(App& app);

}  // namespace zen
