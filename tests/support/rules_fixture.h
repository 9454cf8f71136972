// Helpers for the rules tests: hand-built boards, dealt games and whole-state checks.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "rules/board.h"
#include "rules/deal.h"
#include "rules/game_state.h"
#include "rules/placement.h"
#include "rules/random.h"

namespace zen::test {

// An empty board of the given grid and pattern count with a chosen next tile.
class BoardBuilder {
 public:
  BoardBuilder(GridKind grid, int patternCount) {
    gs.GridType = grid;
    gs.PatternCount = static_cast<std::int16_t>(patternCount);
    SetStartCells(gs);
    gs.NextIndex = static_cast<std::int16_t>(patternCount + 1);
    for (int i = 1; i <= gs.TileCount; ++i) gs.Deal[i] = static_cast<TileCode>(patternCount);
    gs.Deal[gs.TileCount + 1] = 0;
  }
  BoardBuilder& Next(int fill, int shape) {
    gs.Deal[gs.NextIndex] = MakeTile(fill, shape, gs.PatternCount);
    return *this;
  }
  BoardBuilder& Tile(int c, int r, int fill, int shape) {
    gs.Board[c][r] = MakeTile(fill, shape, gs.PatternCount);
    return *this;
  }
  BoardBuilder& Hole(int c, int r) {
    gs.Board[c][r] = -1;
    return *this;
  }
  GameState gs;
};

inline GameState Dealt(GridKind grid, int patternCount, int holeCount, std::uint64_t seed) {
  Preferences prefs;
  prefs.GridType = static_cast<std::int16_t>(grid);
  prefs.PatternCount = static_cast<std::int16_t>(patternCount);
  prefs.HoleCount = static_cast<std::int16_t>(holeCount);
  Random random(seed);
  GameState gs;
  DealNewGame(gs, prefs, random);
  return gs;
}

// Every empty cell where the next tile is legal, in the visiting order.
inline std::vector<CellCode> LegalCells(GameState& gs) {
  std::vector<CellCode> cells;
  ForEachCell(gs, [&](int c, int r) {
    if (LegalityTest(gs, c, r)) cells.push_back(MakeCell(c, r));
  });
  return cells;
}

inline bool SameBoard(const GameState& a, const GameState& b) { return a.Board == b.Board; }

}  // namespace zen::test

namespace zen::test {

// Places the next tile on a legal cell drawn by pick; false when no cell is legal.
inline bool PlaceRandom(GameState& gs, Random& pick, RulesView& view) {
  const std::vector<CellCode> cells = LegalCells(gs);
  if (cells.empty()) return false;
  const CellCode cell = cells[static_cast<std::size_t>(pick.Next() * static_cast<double>(cells.size()))];
  return BoardClickCell(gs, CellColumn(cell), CellRow(cell), view);
}

// A hex game of four patterns cut down to two moves: a start tile (Fill 1, Shape 0) at (5,5),
// then Fill 1 Shape 1, then `last`.
inline GameState TwoMoveGame(TileCode last) {
  BoardBuilder b(GridKind::Hex, 4);
  GameState& gs = b.gs;
  gs.TileCount = 6;
  gs.Deal[1] = MakeTile(1, 0, 4);
  gs.Board[5][5] = gs.Deal[1];
  gs.Deal[5] = MakeTile(1, 1, 4);
  gs.Deal[6] = last;
  gs.Deal[7] = 0;
  return gs;
}

}  // namespace zen::test
