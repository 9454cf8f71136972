// The deal of a new game: tile counts, start tiles and cells, holes, the draws it takes.
#include <array>
#include <set>

#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// Deals games over many settings and seeds and checks the tile list, the board and the reset
// counters against each other. Most cases go through Dealt; the last two call DealNewGame
// directly, to reuse a played state and to pass preferences outside their ranges. Deal is read
// from index 1, and its first PatternCount entries must also lie on the board at the cells in
// StartCell. One case replays the random stream with the same seed, so it depends on the exact
// number and order of draws made by the deal.
struct Setting {
  GridKind grid;
  int n, holes;
};

// Gives 2 grids x 3 pattern counts x 5 hole counts = 30 settings, which makes 1200 deals with the
// 40 seeds of the caller.
std::vector<Setting> AllSettings() {
  std::vector<Setting> all;
  for (const GridKind grid : {GridKind::Square, GridKind::Hex})
    for (int n = 4; n <= 6; ++n)
      for (int holes = 0; holes <= 4; ++holes) all.push_back({grid, n, holes});
  return all;
}

TEST(Deal, InvariantsOverManySeeds) {
  for (const Setting& s : AllSettings()) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(::testing::Message() << "grid " << static_cast<int>(s.grid) << " n " << s.n << " holes " << s.holes
                                        << " seed " << seed);
      const GameState gs = Dealt(s.grid, s.n, s.holes, seed);
      const int n = s.n;
      // The integer division drops the remainder: 90 / 16 gives 5 copies (80 tiles), 90 / 25 gives
      // 3 (75 tiles) and 90 / 36 gives 2 (72 tiles).
      const int copies = 90 / (n * n);
      ASSERT_EQ(gs.TileCount, copies * n * n);
      // The entry after the last tile stays 0, so reading the next tile at the end of a game finds
      // no tile code.
      EXPECT_EQ(gs.Deal[gs.TileCount + 1], 0);

      std::array<int, 64> kinds{};
      for (int i = 1; i <= gs.TileCount; ++i) {
        // Codes start at n, not 0, which keeps them apart from an empty cell (0) and a hole (-1).
        // With n = 4 they run from 4 to 19, 16 kinds. These are asserts because the code indexes
        // kinds next.
        ASSERT_GE(gs.Deal[i], n);
        ASSERT_LE(gs.Deal[i], n * n + n - 1);
        ++kinds[gs.Deal[i]];
      }
      for (int t = n; t <= n * n + n - 1; ++t) EXPECT_EQ(kinds[t], copies) << "kind " << t;

      // With n start tiles, n distinct fills and n distinct shapes mean that no two start tiles
      // share either one.
      std::set<int> fills, shapes;
      for (int e = 1; e <= n; ++e) {
        fills.insert(TileFill(gs.Deal[e], n));
        shapes.insert(TileShape(gs.Deal[e], n));
        const CellCode cell = gs.StartCell[e];
        EXPECT_EQ(gs.Board[CellColumn(cell)][CellRow(cell)], gs.Deal[e]);
      }
      EXPECT_EQ(static_cast<int>(fills.size()), n);
      EXPECT_EQ(static_cast<int>(shapes.size()), n);

      int tiles = 0, holes = 0;
      // The scan takes in the border around the largest grid as well, and cells the current grid
      // lacks, such as column 13 on Square. They must hold 0, since a stray tile or hole there
      // would escape the counts below.
      for (int c = 0; c <= kMaxColumns + 1; ++c) {
        for (int r = 0; r <= kMaxRows + 1; ++r) {
          if (!IsBoardCell(gs, c, r)) {
            EXPECT_EQ(gs.Board[c][r], 0) << "outside the board at " << c << "," << r;
            continue;
          }
          if (gs.Board[c][r] > 0) ++tiles;
          if (gs.Board[c][r] < 0) ++holes;
        }
      }
      EXPECT_EQ(tiles, n);
      EXPECT_EQ(holes, s.holes);
      // A set, so the same cell listed twice in HoleCell makes the size fall short.
      std::set<int> holeCells;
      for (int k = 1; k <= s.holes; ++k) {
        const CellCode cell = gs.HoleCell[k];
        EXPECT_TRUE(IsBoardCell(gs, CellColumn(cell), CellRow(cell))) << cell;
        EXPECT_EQ(gs.Board[CellColumn(cell)][CellRow(cell)], -1) << cell;
        holeCells.insert(cell);
      }
      EXPECT_EQ(static_cast<int>(holeCells.size()), s.holes);

      // The start tiles use up entries 1 to n, so the first tile to place is n + 1.
      EXPECT_EQ(gs.NextIndex, n + 1);
      EXPECT_EQ(gs.RedoLimit, 0);
      EXPECT_EQ(gs.Solved, 0);
      EXPECT_EQ(gs.GameOver, 0);
      EXPECT_EQ(gs.PossibleDone, 0);
      EXPECT_EQ(gs.Score, 0);
    }
  }
}

TEST(Deal, StartCellsOfEachGridAndPatternCount) {
  struct Expect {
    GridKind grid;
    int n;
    std::vector<CellCode> cells;
  };
  // Order matters, as cell e belongs to start tile e. Square keeps its fifth cell, 64, when a
  // sixth is added, but Hex replaces 75 with the pair 65 and 85, so the lists cannot be built by
  // appending.
  const Expect table[] = {
      {GridKind::Hex, 4, {11, 138, 18, 131}},         {GridKind::Hex, 5, {11, 138, 18, 131, 75}},
      {GridKind::Hex, 6, {11, 138, 18, 131, 65, 85}}, {GridKind::Square, 4, {11, 128, 18, 121}},
      {GridKind::Square, 5, {11, 128, 18, 121, 64}},  {GridKind::Square, 6, {11, 128, 18, 121, 64, 75}},
  };
  for (const Expect& x : table) {
    const GameState gs = Dealt(x.grid, x.n, 0, 7);
    for (int e = 1; e <= x.n; ++e)
      EXPECT_EQ(gs.StartCell[e], x.cells[e - 1]) << static_cast<int>(x.grid) << "/" << x.n << " e " << e;
  }
  EXPECT_EQ(TileCount(4), 80);
  EXPECT_EQ(TileCount(5), 75);
  EXPECT_EQ(TileCount(6), 72);
}

// The shuffles take TileCount draws and then two per pattern; the first hole is drawn column
// first right after them, and is kept when that cell is free.
TEST(Deal, FirstHoleFollowsTheShuffleDraws) {
  int checked = 0;
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    for (int n = 4; n <= 6; ++n) {
      for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const GameState gs = Dealt(grid, n, 1, seed);
        Random replay(seed);
        // Skips the draws of the shuffles, for example 80 + 2 * 4 = 88 with four patterns. An
        // extra or missing draw in the deal shifts everything after it and breaks the match.
        for (int k = 0; k < gs.TileCount + 2 * n; ++k) replay.Next();
        // Truncating and adding 1 turns a draw from 0 up to but not including 1 into a column from
        // 1 to the column count. The column has to come first because the row count depends on it.
        const int c = static_cast<int>(replay.Next() * ColumnCount(grid)) + 1;
        const int r = static_cast<int>(replay.Next() * RowCount(grid, c)) + 1;
        bool onStart = false;
        for (int e = 1; e <= n; ++e) onStart = onStart || gs.StartCell[e] == MakeCell(c, r);
        // A hole cannot lie on a start tile, so this draw does not predict the hole and the seed
        // is passed over.
        if (onStart) continue;
        EXPECT_EQ(gs.HoleCell[1], MakeCell(c, r)) << static_cast<int>(grid) << "/" << n << " seed " << seed;
        ++checked;
      }
    }
  }
  // There are 2 x 3 x 30 = 180 deals; this bound keeps the skipped seeds from leaving the test
  // with little to compare.
  EXPECT_GT(checked, 150);
}

TEST(Deal, SameSeedSameDealOtherSeedOtherDeal) {
  const GameState a = Dealt(GridKind::Hex, 6, 4, 99);
  const GameState b = Dealt(GridKind::Hex, 6, 4, 99);
  const GameState c = Dealt(GridKind::Hex, 6, 4, 100);
  EXPECT_EQ(a.Deal, b.Deal);
  EXPECT_EQ(a.Board, b.Board);
  EXPECT_NE(a.Deal, c.Deal);
}

TEST(Deal, ReplacesTheGameBefore) {
  // Starts from a Hex deal and dirties the state, so a field that DealNewGame fails to reset keeps
  // its old value and shows up below.
  GameState gs = Dealt(GridKind::Hex, 6, 0, 3);
  gs.Board[7][7] = 20;
  gs.Marks[7][7] = MarksShown::On;
  gs.RedoLimit = 30;
  gs.Score = 77;
  gs.BestScore = 600;
  gs.Solved = 1;
  gs.GameOver = 1;
  gs.GameFileName = "OLD";
  Preferences prefs;
  prefs.GridType = 0;
  prefs.PatternCount = 4;
  prefs.HoleCount = 2;
  Random random(5);
  DealNewGame(gs, prefs, random);
  EXPECT_EQ(gs.GridType, GridKind::Square);
  EXPECT_EQ(gs.TileCount, 80);
  // Tests for "no tile" instead of 0, because one of the two new holes may fall on this cell and
  // leave -1 there.
  EXPECT_EQ(gs.Board[7][7] > 0, false);
  EXPECT_EQ(gs.Marks[7][7], MarksShown::Off);
  EXPECT_EQ(gs.RedoLimit, 0);
  EXPECT_EQ(gs.Score, 0);
  EXPECT_EQ(gs.BestScore, 0);
  EXPECT_EQ(gs.Solved, 0);
  EXPECT_EQ(gs.GameOver, 0);
  EXPECT_TRUE(gs.GameFileName.empty());

  // The clock is started separately from the deal, and all three times must agree so that no time
  // has passed yet.
  StartPlayClock(gs, 1234.5f);
  EXPECT_EQ(gs.StartTime, 1234.5f);
  EXPECT_EQ(gs.NowTime, 1234.5f);
  EXPECT_EQ(gs.LastMoveTime, 1234.5f);
}

// Preferences out of their ranges must not overrun the board or the deal.
TEST(Deal, OutOfRangePreferencesAreHeldToTheirRanges) {
  Preferences prefs;
  prefs.GridType = 7;
  prefs.PatternCount = 2;
  prefs.HoleCount = 40;
  Random random(1);
  GameState gs;
  DealNewGame(gs, prefs, random);
  // Each value goes to the nearest end of its range: two patterns become 4, forty holes become 4,
  // and the tile count follows the corrected patterns, 5 * 16 = 80.
  EXPECT_EQ(gs.GridType, GridKind::Hex);
  EXPECT_EQ(gs.PatternCount, 4);
  EXPECT_EQ(gs.HoleCount, 4);
  EXPECT_EQ(gs.TileCount, 80);
}

}  // namespace
}  // namespace zen::test
