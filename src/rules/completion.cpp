// Detecting a completed or blocked game.
#include "rules/completion.h"

#include "rules/placement.h"

namespace zen {

// Ends a game through two guarded checks, one for a deal used up, the other for a finished count
// of 0. Either sets GameOver, which makes both return an empty result afterwards.
GameEndResult CompletionCheck(GameState& gs) {
  GameEndResult result;
  if (gs.NextIndex != gs.TileCount + 1 || gs.GameOver != 0) return result;
  result.Ended = true;
  gs.GameOver = 1;
  gs.PossibleDone = 1;
  gs.PossibleCount = 0;
  gs.Score = ScoreWith(gs.Score, kCompletionBonus);
  gs.Changed = 0;
  // Solved survives an undo, so completing the same deal again is announced only when the score
  // beats BestScore.
  if (gs.Solved == 1) {
    if (gs.Score > gs.BestScore) {
      result.MessageText = "Better Solution.";
      gs.BestScore = gs.Score;
      result.CheckBestPlayer = gs.AutoUsed == 0;
    }
    return result;
  }
  gs.BestScore = gs.Score;
  gs.Solved = 1;
  result.MessageText = gs.AutoUsed == 1 ? "We did it!" : "You did it!";
  result.PlayTune = true;
  result.CheckBestPlayer = gs.AutoUsed == 0;
  return result;
}

GameEndResult BlockedCheck(GameState& gs) {
  GameEndResult result;
  // PossibleCount is also 0 early in a scan, so PossibleDone must be 1.
  if (gs.PossibleDone != 1 || gs.PossibleCount != 0 || gs.GameOver != 0) return result;
  result.Ended = true;
  gs.NowTime = gs.LastMoveTime;
  gs.GameOver = 1;
  result.MessageText = "No more moves.";
  return result;
}

}  // namespace zen
