// Where the main loop goes next: the continuations of the turn flow.
#pragma once

namespace zen {

enum class Continuation { NewGame, GameEntry, LoopHead, HandleKey, HandleClick, IdleStep, BoardClick };

}  // namespace zen
