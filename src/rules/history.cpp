// Undo and redo over the recorded moves.
#include "rules/history.h"

#include "rules/board.h"
#include "rules/placement.h"

namespace zen {

bool CanUndo(const GameState& gs) { return gs.NextIndex > gs.PatternCount + 1; }

bool CanRedo(const GameState& gs) { return gs.RedoLimit >= gs.NextIndex; }

void UndoMove(GameState& gs, float now, RulesView& view) {
  // The bonus is on the score only once the completion was seen; a last tile taken back before
  // that (a redo and an undo typed ahead of the idle step) must not lose 500 it never got.
  const bool completed = gs.GameOver == 1 && gs.NextIndex == gs.TileCount + 1;
  gs.Changed = 1;
  if (gs.GameOver == 1) {
    gs.GameOver = 0;
    gs.StartTime += now - gs.NowTime;
  }
  --gs.NextIndex;
  const CellCode cell = gs.MoveCell[gs.NextIndex];
  gs.Board[CellColumn(cell)][CellRow(cell)] = 0;
  view.DrawCell(CellColumn(cell), CellRow(cell));
  gs.Score = ScoreWith(gs.Score, -MoveScore(gs.MoveLinks[gs.NextIndex]));
  if (completed) gs.Score = ScoreWith(gs.Score, -kCompletionBonus);
  FinishBoardChange(gs, view);
}

void RedoMove(GameState& gs, RulesView& view) {
  const CellCode cell = gs.MoveCell[gs.NextIndex];
  const int c = CellColumn(cell);
  const int r = CellRow(cell);
  gs.Score = ScoreWith(gs.Score, MoveScore(gs.MoveLinks[gs.NextIndex]));
  gs.Changed = 1;
  gs.Board[c][r] = gs.Deal[gs.NextIndex];
  view.DrawCell(c, r);
  ++gs.NextIndex;
  FinishBoardChange(gs, view);
}

void UndoAllMoves(GameState& gs, float now, RulesView& view, const std::function<bool()>& buttonDown) {
  while (!buttonDown() && CanUndo(gs)) UndoMove(gs, now, view);
}

void RedoAllMoves(GameState& gs, RulesView& view, const std::function<bool()>& buttonDown) {
  while (!buttonDown() && CanRedo(gs)) RedoMove(gs, view);
}

}  // namespace zen
