// PlayEffect: every sound of the game, by effect number.
#pragma once

namespace zen {

struct App;

// 0 the completion fanfare (played to its end), 1..6 the link tone of a placement with that
// many links, 7 the undo sweep, 8 the redo sweep; any other number, or sound off, is silent.
void PlayEffect(App& app, int effect);

}  // namespace zen
