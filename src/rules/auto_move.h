// Auto Move: the computer places the next tile on a cell with the most links, tile after tile.
//
// The loop needs the clock and the player's input besides the drawing calls of RulesView; the
// host supplies them. The caller of AutoMoveCommand runs DrainInput first. For each tile,
// RunAutoMove calls the host in this order: StopRequested before each cell of the search;
// DrawCell of the new tile; [marks on: MarksOff]; ShowCounts; TimeOfDay; ShowClock;
// DrawNextTile; unless RightButtonAlone: the blink (pauses, DrawCell of the cell empty, of the
// tile, ...); [marks were on: ToggleShowAll]; unless RightButtonAlone: two pauses.
// A pause polls StopRequested and TimeOfDay until 0.2 seconds have passed, letting the host
// wait for the clock's next tick between two looks.
#pragma once

#include "rules/game_state.h"
#include "rules/random.h"
#include "rules/rules_view.h"

namespace zen {

class AutoMoveHost : public RulesView {
 public:
  // A key was waiting (it is consumed) or the buttons read exactly the left button alone.
  virtual bool StopRequested() = 0;
  // The buttons read exactly the right button alone: no blinking, no pauses.
  virtual bool RightButtonAlone() = 0;
  // The time of day in seconds.
  virtual float TimeOfDay() = 0;
  virtual void ShowClock() {}
  // Between two looks of a pause: the host may sleep until TimeOfDay() reads `time` or
  // later, or until input comes.
  virtual void AwaitTime(float /*time*/) {}
};

// The whole-board search: BestLinks and the Candidates with that many links (PossibleDone is
// set to 0). Asks host.StopRequested() before each cell (when host is given) and returns false
// as soon as it answers true.
bool SearchAutoMove(GameState& gs, AutoMoveHost* host);

// One uniform draw among Candidates[1..CandidateCount].
CellCode PickCandidate(const GameState& gs, Random& random);

// Places the next tile at cell as Auto Move does: always records the move and cuts the redo
// chain there; Changed is left as it was.
void AutoPlaceTile(GameState& gs, CellCode cell);

// The interruptible pause of 0.2 seconds; sets AbortFlag when interrupted.
void AutoPause(GameState& gs, AutoMoveHost& host);

// Plays tiles while any are left, until no cell is legal or the player interrupts.
void RunAutoMove(GameState& gs, Random& random, AutoMoveHost& host);

// The Auto Move command after DrainInput: nothing when no tile is left or the game is over;
// else RunAutoMove, then the count restarts and the marks are put back as they were.
void AutoMoveCommand(GameState& gs, Random& random, AutoMoveHost& host);

}  // namespace zen
