// The end of a game: completing the board (bonus, result message) or finding no move left.
//
// The rules change the state and say what to show; the caller does the rest in this order.
// Completion: ErasePointer, ShowPossible, ShowCounts, the completion tune when PlayTune and
// sound is on, ShowMessage when MessageText is not empty, CheckBestPlayer when CheckBestPlayer.
// Blocked: ShowClock, then ShowMessage.
#pragma once

#include <string>

#include "rules/game_state.h"

namespace zen {

struct GameEndResult {
  bool Ended = false;       // the check found the game finished or blocked now
  std::string MessageText;  // empty: nothing to show
  bool PlayTune = false;    // the completion tune
  bool CheckBestPlayer = false;
};

// When every tile is placed and the game is not over yet: GameOver, the count closed at 0,
// Score += 500, Solved, BestScore, Changed and the message ("You did it!", "We did it!",
// "Better Solution." or none).
GameEndResult CompletionCheck(GameState& gs);

// When the count is complete at 0 and the game is not over: the clock goes back to the last
// move, GameOver, and "No more moves.".
GameEndResult BlockedCheck(GameState& gs);

}  // namespace zen
