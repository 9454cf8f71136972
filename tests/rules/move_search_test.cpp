// The count of possible placements, Show All Moves and the order the screen hears about them.
#include <string>

#include "rules/move_search.h"
#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// Logs the calls of the rules into the view, one word each.
class RecordingView : public RulesView {
 public:
  void DrawCell(int, int) override { Add("DrawCell"); }
  void DrawMark(int, int) override { Add("DrawMark"); }
  void DrawNextTile() override { Add("DrawNextTile"); }
  void ShowCounts() override { Add("ShowCounts"); }
  void ShowPossible() override { Add("ShowPossible"); }
  // The effect number becomes part of the word, so a different sound in the same place fails the
  // comparison of the log.
  void PlayEffect(int effect) override { Add("PlayEffect" + std::to_string(effect)); }
  // Counts each DrawMark call, including those that the log collapses into one entry.
  int marks = 0;
  std::vector<std::string> log;  // runs of the same call collapsed

 private:
  // Counts before collapsing. The number of marks drawn depends on the position, and without the
  // collapsing the expected log would have to change with it.
  void Add(const std::string& what) {
    if (what == "DrawMark") ++marks;
    if (log.empty() || log.back() != what) log.push_back(what);
  }
};

// Deals a game and makes up to the given number of random placements, stopping early when none is
// possible. Zero moves gives the fresh deal. The placements draw from their own generator, seeded
// with seed + 1000, so they do not repeat the draws of the deal.
GameState MidGame(GridKind grid, int n, int holes, std::uint64_t seed, int moves) {
  GameState gs = Dealt(grid, n, holes, seed);
  RulesView view;
  Random pick(seed + 1000);
  for (int k = 0; k < moves && PlaceRandom(gs, pick, view); ++k) {
  }
  return gs;
}

TEST(MoveSearch, CountTakesOneStepPerCellAndMatchesTheMarks) {
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    for (std::uint64_t seed = 1; seed <= 15; ++seed) {
      GameState gs = MidGame(grid, 6, 3, seed, static_cast<int>(seed));
      RestartCount(gs);
      // Starts at 1 because the call that returns true and ends the loop is a step as well, but
      // the loop body does not count it.
      int steps = 1;
      while (!CountStep(gs)) ++steps;
      // One step per cell: Square has 12 x 8 = 96, Hex has 7 odd columns of 8 and 6 even columns
      // of 9, 56 + 54 = 110.
      EXPECT_EQ(steps, grid == GridKind::Square ? 96 : 110);
      EXPECT_EQ(gs.PossibleDone, 1);
      const int counted = gs.PossibleCount;
      const std::vector<CellCode> legal = LegalCells(gs);
      EXPECT_EQ(counted, static_cast<int>(legal.size()));

      RecordingView view;
      // Marks the count as unfinished, so ToggleShowAll has to complete it itself and arrive at
      // the same number as the stepwise count.
      gs.PossibleDone = 0;
      ToggleShowAll(gs, view);
      EXPECT_EQ(gs.ShowAllState, MarksShown::On);
      EXPECT_EQ(gs.PossibleCount, counted);
      EXPECT_EQ(gs.PossibleDone, 1);
      EXPECT_EQ(view.marks, counted);
      int marked = 0;
      for (int c = 0; c <= kMaxColumns + 1; ++c)
        for (int r = 0; r <= kMaxRows + 1; ++r) marked += gs.Marks[c][r] == MarksShown::On;
      // Together with the loop below this makes the marked cells exactly the legal ones: the
      // numbers agree and each legal cell carries a mark.
      EXPECT_EQ(marked, counted);
      for (CellCode cell : legal) EXPECT_EQ(gs.Marks[CellColumn(cell)][CellRow(cell)], MarksShown::On) << cell;
    }
  }
}

TEST(MoveSearch, ToggleTwiceLeavesNoMark) {
  GameState gs = MidGame(GridKind::Hex, 5, 0, 3, 4);
  RecordingView view;
  ToggleShowAll(gs, view);
  const int count = gs.PossibleCount;
  // With no marks drawn, twice the count would be 0 and the check below would pass without testing
  // anything.
  ASSERT_GT(view.marks, 0);
  ToggleShowAll(gs, view);
  EXPECT_EQ(gs.ShowAllState, MarksShown::Off);
  // Switching off draws each marked cell once more, so the calls double while the count itself
  // stays.
  EXPECT_EQ(view.marks, 2 * count);
  EXPECT_EQ(gs.Marks, MarkGrid{});
  EXPECT_EQ(gs.PossibleCount, count);
}

TEST(MoveSearch, ShowAllWithNoTileLeft) {
  GameState gs = MidGame(GridKind::Hex, 6, 0, 5, 0);
  gs.NextIndex = static_cast<std::int16_t>(gs.TileCount + 1);
  // A stale count that the toggle must replace with 0; the marks still switch on although there is
  // nothing to show.
  gs.PossibleCount = 9;
  RecordingView view;
  ToggleShowAll(gs, view);
  EXPECT_EQ(gs.ShowAllState, MarksShown::On);
  EXPECT_EQ(gs.PossibleCount, 0);
  EXPECT_EQ(view.marks, 0);
  EXPECT_EQ(gs.Marks, MarkGrid{});
}

TEST(MoveSearch, ClearMarksForgetsWithoutDrawing) {
  GameState gs = MidGame(GridKind::Square, 4, 0, 8, 3);
  RulesView view;
  ToggleShowAll(gs, view);
  // Takes no view, so the screen is not told; whoever calls it has to redraw the board if marks
  // were visible.
  ClearMarks(gs);
  EXPECT_EQ(gs.ShowAllState, MarksShown::Off);
  EXPECT_EQ(gs.Marks, MarkGrid{});
}

// What the screen is told, in order, when a tile goes down while the marks are on.
TEST(MoveSearch, PlacementWithMarksOnTellsTheViewInOrder) {
  GameState gs = MidGame(GridKind::Hex, 6, 0, 2, 0);
  RecordingView view;
  ToggleShowAll(gs, view);
  const std::vector<CellCode> legal = LegalCells(gs);
  ASSERT_FALSE(legal.empty());
  // Drops the calls made by the toggle, leaving just those of the placement.
  view.log.clear();
  ASSERT_TRUE(BoardClickCell(gs, CellColumn(legal[0]), CellRow(legal[0]), view));
  // The order is part of what is tested. Each DrawMark stands for a run of calls: one before the
  // next tile is shown and one after it, with the possible count reported last, once the new marks
  // are known.
  const std::vector<std::string> expected = {"PlayEffect1",  "DrawCell", "DrawMark",    "ShowCounts",
                                             "DrawNextTile", "DrawMark", "ShowPossible"};
  EXPECT_EQ(view.log, expected);
  EXPECT_EQ(gs.ShowAllState, MarksShown::On);
  // The marks stay on for the new tile, but the cell just filled can no longer be legal and must
  // have lost its own.
  EXPECT_EQ(gs.Marks[CellColumn(legal[0])][CellRow(legal[0])], MarksShown::Off);
}

}  // namespace
}  // namespace zen::test
