// The best player's entry after a finished game.
#pragma once

namespace zen {

struct App;

// After a finished game without Auto Move: a new best for the settings asks for the
// player's name and stores the result unless the entry is cancelled.
void CheckBestPlayer(App& app);

}  // namespace zen
