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
  BoardBuilder(int gridType, int patternCount) {
    gs.GridType = static_cast<std::int16_t>(gridType);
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

inline GameState Dealt(int gridType, int patternCount, int holeCount, std::uint64_t seed) {
  Preferences prefs;
  prefs.GridType = static_cast<std::int16_t>(gridType);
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
