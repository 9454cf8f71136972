// The deal of a new game.
#include "rules/deal.h"

#include <algorithm>
#include <utility>

#include "rules/board.h"

namespace zen {

namespace {

// One uniform draw from 1..count: the random fraction times count, rounded down, plus 1.
int DrawIndex(Random& random, int count) {
  const int j = static_cast<int>(random.Next() * count) + 1;
  return std::min(j, count);
}

// Slot 0 is unused, and codes are column * 10 + row: 128 is column 12, row 8.
constexpr CellCode kSquareStart[7] = {0, 11, 128, 18, 121, 64, 75};
constexpr CellCode kHexStart[7] = {0, 11, 138, 18, 131, 65, 85};

}  // namespace

int TileCount(int patternCount) {
  const int kinds = patternCount * patternCount;
  // 4 patterns give 5 * 16 = 80 tiles, 5 give 3 * 25 = 75 and 6 give 2 * 36 = 72; kMaxTiles must
  // hold the largest.
  return (90 / kinds) * kinds;
}

void SetStartCells(GameState& gs) {
  const CellCode* table = gs.GridType == GridKind::Square ? kSquareStart : kHexStart;
  for (int e = 1; e <= 6; ++e) gs.StartCell[e] = table[e];
  if (gs.GridType == GridKind::Hex && gs.PatternCount == 5) gs.StartCell[5] = 75;
  gs.TileCount = static_cast<std::int16_t>(TileCount(gs.PatternCount));
}

void DealNewGame(GameState& gs, const Preferences& prefs, Random& random) {
  // Out-of-range preferences would overrun the fixed arrays; they are held to their ranges.
  gs.GridType = prefs.GridType <= 0 ? GridKind::Square : GridKind::Hex;
  gs.PatternCount = static_cast<std::int16_t>(std::clamp<int>(prefs.PatternCount, 4, 6));
  gs.HoleCount = static_cast<std::int16_t>(std::clamp<int>(prefs.HoleCount, 0, 4));
  const int n = gs.PatternCount;
  const int kinds = n * n;

  const int copies = 90 / kinds;
  for (int e = 1; e <= kinds; ++e) {
    // Codes start at n, which keeps them clear of 0 (empty) and -1 (hole). With n = 4 they run
    // from 4 (fill 1, shape 0) to 19 (fill 4, shape 3).
    for (int f = 0; f < copies; ++f) gs.Deal[f * kinds + e] = static_cast<TileCode>(n + e - 1);
  }
  for (int e = 1; e <= n; ++e) {
    gs.FillOrder[e] = static_cast<std::int16_t>(e);
    gs.ShapeOrder[e] = static_cast<std::int16_t>(e);
  }
  for (int c = 1; c <= kMaxColumns; ++c) {
    for (int r = 1; r <= kMaxRows; ++r) {
      gs.Board[c][r] = 0;
      gs.Marks[c][r] = MarksShown::Off;
    }
  }

  SetStartCells(gs);
  const int tiles = gs.TileCount;
  // The slot may still hold a tile from an earlier, larger deal, and NextIndex points here once
  // the last tile is placed.
  gs.Deal[tiles + 1] = 0;

  for (int e = 1; e <= tiles; ++e) std::swap(gs.Deal[e], gs.Deal[DrawIndex(random, tiles)]);
  for (int e = 1; e <= n; ++e) {
    std::swap(gs.FillOrder[e], gs.FillOrder[DrawIndex(random, n)]);
    std::swap(gs.ShapeOrder[e], gs.ShapeOrder[DrawIndex(random, n)]);
  }

  // Both orders are permutations, so no two start tiles share a fill or a shape. With n = 6, fill
  // 2 and shape order 5 give 2 * 6 + 4 = 16. The codes differ for each e, so the search never
  // finds its tile in a front slot that is already settled.
  for (int e = 1; e <= n; ++e) {
    const TileCode t = MakeTile(gs.FillOrder[e], gs.ShapeOrder[e] - 1, n);
    for (int i = 1; i <= tiles; ++i) {
      if (gs.Deal[i] == t) {
        std::swap(gs.Deal[i], gs.Deal[e]);
        break;
      }
    }
  }

  for (int e = 1; e <= n; ++e) {
    const CellCode cell = gs.StartCell[e];
    gs.Board[CellColumn(cell)][CellRow(cell)] = gs.Deal[e];
  }

  // Holes come after the start tiles so that the loop rejects their cells as well as earlier
  // holes. The column is drawn first because it decides how many rows there are.
  for (int k = 1; k <= gs.HoleCount; ++k) {
    int c = 0;
    int r = 0;
    do {
      c = DrawIndex(random, ColumnCount(gs));
      r = DrawIndex(random, RowCount(gs, c));
    } while (gs.Board[c][r] != 0);
    gs.Board[c][r] = -1;
    gs.HoleCell[k] = MakeCell(c, r);
  }

  // Slots 1..n are the start tiles already on the board. With RedoLimit at 0, CanRedo is false, so
  // move records left from an earlier game are not replayed.
  gs.NextIndex = static_cast<std::int16_t>(n + 1);
  gs.GameFileName.clear();
  gs.RedoLimit = 0;
  gs.Solved = 0;
  gs.GameOver = 0;
  gs.PossibleDone = 0;
  gs.Score = 0;
  gs.BestScore = 0;
}

void SetClockTimes(GameState& gs, float now) {
  gs.StartTime = now;
  gs.NowTime = now;
}

void StartPlayClock(GameState& gs, float now) {
  gs.StartTime = now;
  gs.NowTime = now;
  gs.LastMoveTime = now;
  gs.Score = 0;
  gs.BestScore = 0;
}

}  // namespace zen
