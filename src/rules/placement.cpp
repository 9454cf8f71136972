// Legality, scoring and placement of the next tile.
#include "rules/placement.h"

#include <algorithm>
#include <limits>

#include "rules/board.h"
#include "rules/move_search.h"

namespace zen {

// Decides whether the next tile fits a cell, scores it and carries out the move. LegalityTest
// leaves its link count in the state, where BoardClickCell and PlaceTile read it, so no other test
// may run in between. FinishBoardChange comes last because putting the marks back tests the whole
// board again.
int Neighbours(GridKind grid, int c, NeighbourOffset out[6]) {
  out[0] = {0, -1};
  out[1] = {0, 1};
  out[2] = {-1, 0};
  out[3] = {1, 0};
  if (grid == GridKind::Square) return 4;
  // Odd hex columns sit half a cell lower: (3, 4) touches rows 4 and 5 of columns 2 and 4, while
  // (4, 4) touches rows 3 and 4 of columns 3 and 5.
  const int dr = (c % 2 == 1) ? 1 : -1;
  out[4] = {1, dr};
  out[5] = {-1, dr};
  return 6;
}

bool LegalityTest(GameState& gs, int c, int r) {
  gs.Links = 0;
  gs.SameShape = 0;
  gs.SameFill = 0;
  gs.Fits = -1;
  if (gs.NextIndex > gs.TileCount || !IsBoardCell(gs, c, r) || gs.Board[c][r] != 0) {
    gs.Fits = 0;
    return false;
  }
  const int n = gs.PatternCount;
  const int next = gs.Deal[gs.NextIndex];
  const int shape = TileShape(next, n);
  const int fill = TileFill(next, n);

  NeighbourOffset offsets[6];
  const int count = Neighbours(gs.GridType, c, offsets);
  for (int k = 0; k < count; ++k) {
    // Needs no bounds check: the grid has a border that reads 0. Holes are negative, so they give
    // no link either.
    const int u = gs.Board[c + offsets[k].dc][r + offsets[k].dr];
    if (u <= 0) continue;
    ++gs.Links;
    const bool sameShape = TileShape(u, n) == shape;
    const bool sameFill = TileFill(u, n) == fill;
    if (sameShape) ++gs.SameShape;
    if (sameFill) ++gs.SameFill;
    if (!sameShape && !sameFill) gs.Fits = 0;
  }
  if (gs.Links == 0) gs.Fits = 0;
  if (gs.Links >= 2 && gs.Fits == -1) {
    // Half the neighbours, rounded down, must match in shape and half in fill; an identical tile
    // counts for both. With 4 links, 3 shape matches and 1 fill match fail, since 2 of each are
    // needed.
    const int half = gs.Links / 2;
    if (gs.SameShape < half || gs.SameFill < half) gs.Fits = 0;
  }
  return gs.Fits == -1;
}

int MoveScore(int links) { return (links - 1) * (links - 1); }

std::int16_t ScoreWith(int score, int change) {
  const long sum = static_cast<long>(score) + change;
  return static_cast<std::int16_t>(
      std::clamp<long>(sum, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

void PlaceTile(GameState& gs, int c, int r) {
  gs.Score = ScoreWith(gs.Score, MoveScore(gs.Links));
  gs.Changed = 1;
  const CellCode cell = MakeCell(c, r);
  const int i = gs.NextIndex;
  // After an undo, repeating the recorded cell keeps the later moves available for redo; another
  // cell overwrites the record and cuts them off.
  if (!(i <= gs.RedoLimit && gs.MoveCell[i] == cell)) {
    gs.MoveCell[i] = cell;
    gs.MoveLinks[i] = gs.Links;
    gs.RedoLimit = static_cast<std::int16_t>(i);
  }
  gs.Board[c][r] = gs.Deal[i];
  gs.NextIndex = static_cast<std::int16_t>(i + 1);
}

void FinishBoardChange(GameState& gs, RulesView& view) {
  const bool marksOn = gs.ShowAllState == MarksShown::On;
  if (marksOn) MarksOff(gs, view);
  gs.LastMoveTime = gs.NowTime;
  RestartCount(gs);
  view.ShowCounts();
  view.DrawNextTile();
  if (marksOn) ToggleShowAll(gs, view);
}

bool BoardClickCell(GameState& gs, int c, int r, RulesView& view) {
  if (!LegalityTest(gs, c, r)) return false;
  view.PlayEffect(gs.Links);
  PlaceTile(gs, c, r);
  view.DrawCell(c, r);
  FinishBoardChange(gs, view);
  return true;
}

}  // namespace zen
