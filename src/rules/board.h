// Board geometry, cell codes and tile features: which cells a grid has and how to read them.
#pragma once

#include "rules/game_state.h"

namespace zen {

// Columns of the grid: 12 square, 13 hex.
inline int ColumnCount(GridKind grid) { return grid == GridKind::Hex ? 13 : 12; }
// Cells in column c: 8 on the square grid; 9 in even and 8 in odd hex columns.
inline int RowCount(GridKind grid, int c) { return grid == GridKind::Hex ? 9 - c % 2 : 8; }

inline int ColumnCount(const GameState& gs) { return ColumnCount(gs.GridType); }
inline int RowCount(const GameState& gs, int c) { return RowCount(gs.GridType, c); }

// True for a cell that belongs to the board (row 9 of a short column does not).
inline bool IsBoardCell(const GameState& gs, int c, int r) {
  return c >= 1 && r >= 1 && c <= ColumnCount(gs) && r <= RowCount(gs, c);
}

inline CellCode MakeCell(int c, int r) { return static_cast<CellCode>(c * 10 + r); }
inline int CellColumn(CellCode code) { return code / 10; }
inline int CellRow(CellCode code) { return code % 10; }

// Features of a tile code t > 0 with n patterns.
inline int TileFill(int t, int n) { return t / n; }
inline int TileShape(int t, int n) { return t % n; }
inline TileCode MakeTile(int fill, int shape, int n) { return static_cast<TileCode>(fill * n + shape); }

// Calls f(c, r) for every cell of the board in the visiting order: column by column, top to bottom.
template <typename F>
void ForEachCell(const GameState& gs, F&& f) {
  const int columns = ColumnCount(gs);
  for (int c = 1; c <= columns; ++c) {
    const int rows = RowCount(gs, c);
    for (int r = 1; r <= rows; ++r) f(c, r);
  }
}

}  // namespace zen
