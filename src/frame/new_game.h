// The continuations that deal a game, place a tile, and notice that a game has ended.
#pragma once

#include "input/mouse.h"
#include "state/continuation.h"

namespace zen {

struct App;

// Deals from the preferences, draws the whole game screen, continues at GameEntry.
Continuation NewGame(App& app);
// Places the next tile at the cell under the given pixel when it is legal there.
Continuation BoardClick(App& app, PointerPosition at);
// The first and fourth steps of every idle step.
void CompletionCheck(App& app);
void BlockedCheck(App& app);

}  // namespace zen
