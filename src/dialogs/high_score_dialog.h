// The High Score dialog.
#pragma once

namespace zen {

struct App;

// The Help menu's High Score: the result kept for the current settings, with OK and Erase
// (the record shown); the key E erases the whole table.
void HighScoreDialog(App& app);

}  // namespace zen
