// Where the main loop goes next: the continuations of the turn flow.
#pragma once

namespace zen {

// ResumeEntry is GameEntry for the game already in progress (an Open that loaded nothing):
// Changed and AutoUsed are kept.
enum class Continuation { NewGame, GameEntry, ResumeEntry, LoopHead, HandleClick, IdleStep };

}  // namespace zen
