// Auto Move's search, choice, placement and loop.
#include "rules/auto_move.h"

#include <algorithm>

#include "rules/board.h"
#include "rules/move_search.h"
#include "rules/placement.h"

namespace zen {

// Plays tiles by itself: a whole-board search gathers the legal cells with the highest link count,
// one is drawn at random, and the tile is placed and blinked before the next round. BestLinks and
// Candidates carry the result from the search to PickCandidate and AutoPlaceTile, so those two
// must follow a completed search that found a legal cell. The loop ends when the tiles run out, no
// cell is legal or the host reports a stop.
bool SearchAutoMove(GameState& gs, AutoMoveHost* host) {
  gs.BestLinks = 0;
  gs.PossibleDone = 0;
  const int columns = ColumnCount(gs);
  for (int c = 1; c <= columns; ++c) {
    const int rows = RowCount(gs, c);
    for (int r = 1; r <= rows; ++r) {
      if (host != nullptr && host->StopRequested()) return false;
      if (!LegalityTest(gs, c, r)) continue;
      // A better cell empties the list and the next test then adds it: links 2, 3, 3, 1 leave two
      // candidates at 3. When no cell is legal, CandidateCount keeps its old value, so BestLinks
      // must be checked for 0 first.
      if (gs.Links > gs.BestLinks) {
        gs.BestLinks = gs.Links;
        gs.CandidateCount = 0;
      }
      if (gs.Links == gs.BestLinks) {
        ++gs.CandidateCount;
        gs.Candidates[gs.CandidateCount] = MakeCell(c, r);
      }
    }
  }
  return true;
}

CellCode PickCandidate(const GameState& gs, Random& random) {
  const int k = static_cast<int>(random.Next() * gs.CandidateCount + 1);
  return gs.Candidates[std::clamp(k, 1, static_cast<int>(gs.CandidateCount))];
}

void AutoPlaceTile(GameState& gs, CellCode cell) {
  const int i = gs.NextIndex;
  gs.Score = ScoreWith(gs.Score, MoveScore(gs.BestLinks));
  gs.MoveCell[i] = cell;
  gs.MoveLinks[i] = gs.BestLinks;
  gs.RedoLimit = static_cast<std::int16_t>(i);
  gs.Board[CellColumn(cell)][CellRow(cell)] = gs.Deal[i];
  gs.NextIndex = static_cast<std::int16_t>(i + 1);
}

void AutoPause(GameState& gs, AutoMoveHost& host) {
  const float t0 = host.TimeOfDay();
  for (;;) {
    if (host.StopRequested()) {
      gs.AbortFlag = 1;
      return;
    }
    const float t = host.TimeOfDay();
    const float end = t0 + 0.2f;
    // A time earlier than t0 means the time of day has started again at midnight; without that
    // test the pause would last almost a day.
    if (t >= end || t < t0) return;
    host.AwaitTime(end);
  }
}

void RunAutoMove(GameState& gs, Random& random, AutoMoveHost& host) {
  while (gs.NextIndex <= gs.TileCount) {
    if (!SearchAutoMove(gs, &host)) return;
    if (gs.BestLinks == 0) return;
    const CellCode cell = PickCandidate(gs, random);
    const int c = CellColumn(cell);
    const int r = CellRow(cell);
    // Read before AutoPlaceTile advances NextIndex, because the blink has to put this same tile
    // back.
    const TileCode tile = gs.Deal[gs.NextIndex];
    AutoPlaceTile(gs, cell);
    host.DrawCell(c, r);

    const bool marksOn = gs.ShowAllState == MarksShown::On;
    if (marksOn) MarksOff(gs, host);
    RestartCount(gs);
    host.ShowCounts();
    gs.NowTime = host.TimeOfDay();
    host.ShowClock();
    host.DrawNextTile();
    gs.LastMoveTime = gs.NowTime;
    gs.AutoUsed = 1;

    if (!host.RightButtonAlone()) {
      const auto show = [&](TileCode t) {
        gs.Board[c][r] = t;
        host.DrawCell(c, r);
      };
      // AutoPause only ever sets the flag. A stop that comes while the cell is empty is acted on
      // after the tile is back, so no return leaves the board without it.
      gs.AbortFlag = 0;
      AutoPause(gs, host);
      if (gs.AbortFlag == 1) return;
      show(0);
      AutoPause(gs, host);
      show(tile);
      AutoPause(gs, host);
      if (gs.AbortFlag == 1) return;
      show(0);
      AutoPause(gs, host);
      show(tile);
    }
    if (marksOn) ToggleShowAll(gs, host);
    if (!host.RightButtonAlone()) {
      AutoPause(gs, host);
      if (gs.AbortFlag == 1) return;
      AutoPause(gs, host);
      if (gs.AbortFlag == 1) return;
    }
  }
}

void AutoMoveCommand(GameState& gs, Random& random, AutoMoveHost& host) {
  if (gs.NextIndex > gs.TileCount || gs.GameOver == 1) return;
  const MarksShown marks = gs.ShowAllState;
  RunAutoMove(gs, random, host);
  RestartCount(gs);
  gs.ShowAllState = marks;
  if (marks == MarksShown::On) {
    MarksOff(gs, host);
    ToggleShowAll(gs, host);
  }
}

}  // namespace zen
