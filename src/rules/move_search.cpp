// Counting possible placements and Show All Moves.
#include "rules/move_search.h"

#include "rules/board.h"
#include "rules/placement.h"

namespace zen {

// Counts the cells where the next tile may go, either one cell per CountStep call or all at once
// while ToggleShowAll sets the marks. Both share PossibleCount and PossibleDone, so RestartCount
// must run after the board or the next tile changes.
void RestartCount(GameState& gs) {
  gs.PossibleCount = 0;
  gs.PossibleScanCol = 1;
  gs.PossibleScanRow = 1;
  gs.PossibleDone = 0;
}

bool CountStep(GameState& gs) {
  if (LegalityTest(gs, gs.PossibleScanCol, gs.PossibleScanRow)) ++gs.PossibleCount;
  ++gs.PossibleScanRow;
  if (gs.PossibleScanRow > RowCount(gs, gs.PossibleScanCol)) {
    ++gs.PossibleScanCol;
    gs.PossibleScanRow = 1;
    if (gs.PossibleScanCol > ColumnCount(gs)) {
      gs.PossibleDone = 1;
      return true;
    }
  }
  return false;
}

void ToggleShowAll(GameState& gs, RulesView& view) {
  if (gs.ShowAllState == MarksShown::On) {
    MarksOff(gs, view);
    return;
  }
  gs.ShowAllState = MarksShown::On;
  gs.PossibleCount = 0;
  // With no tile left there is nothing to mark, but the state stays On, so an undo brings the
  // marks back through FinishBoardChange.
  if (gs.NextIndex > gs.TileCount) return;
  ForEachCell(gs, [&](int c, int r) {
    if (gs.Board[c][r] != 0 || !LegalityTest(gs, c, r)) return;
    gs.Marks[c][r] = MarksShown::On;
    view.DrawMark(c, r);
    ++gs.PossibleCount;
  });
  // The full scan has replaced any partial count, so an unfinished one is closed and shown here.
  if (gs.PossibleDone == 0) {
    gs.PossibleDone = 1;
    view.ShowPossible();
  }
}

void MarksOff(GameState& gs, RulesView& view) {
  gs.ShowAllState = MarksShown::Off;
  ForEachCell(gs, [&](int c, int r) {
    if (gs.Marks[c][r] == MarksShown::Off) return;
    gs.Marks[c][r] = MarksShown::Off;
    view.DrawMark(c, r);
  });
}

void ClearMarks(GameState& gs) {
  gs.ShowAllState = MarksShown::Off;
  for (int c = 1; c <= kMaxColumns; ++c) {
    for (int r = 1; r <= kMaxRows; ++r) gs.Marks[c][r] = MarksShown::Off;
  }
}

}  // namespace zen
