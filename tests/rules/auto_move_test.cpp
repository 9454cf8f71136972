// Auto Move: the cells it may choose, the draw among ties, its record, its loop and pauses.
#include <algorithm>
#include <map>
#include <set>

#include "rules/auto_move.h"
#include "rules/history.h"
#include "rules/move_search.h"
#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// A host with a clock that advances at every reading; stops on request.
class ScriptedHost : public AutoMoveHost {
 public:
  // With stopAfterDraws at -1 the host never asks to stop; otherwise it does so once that many
  // cells have been drawn.
  bool StopRequested() override {
    return stopAfterDraws >= 0 && draws.size() >= static_cast<std::size_t>(stopAfterDraws);
  }
  bool RightButtonAlone() override { return rightButton; }
  float TimeOfDay() override { return clock += 0.05f; }
  // The wait is only noted and the clock stays put; time passes through TimeOfDay alone, so pauses
  // cost the test no real time.
  void AwaitTime(float time) override { awaits.push_back(time - clock); }
  // Needs gs to be set first. The board is read at the moment of the call, which lets a blink show
  // up as alternating values.
  void DrawCell(int c, int r) override { draws.push_back(gs->Board[c][r]); }
  GameState* gs = nullptr;
  bool rightButton = true;
  int stopAfterDraws = -1;
  float clock = 1000;
  std::vector<TileCode> draws;  // the board value at each DrawCell
  std::vector<float> awaits;    // how far ahead of the clock each wait of a pause ends
};

TEST(AutoMove, ChoosesOnlyAmongTheCellsWithTheMostLinks) {
  RulesView view;
  int multiLink = 0;
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      GameState gs = Dealt(grid, 4 + static_cast<int>(seed % 3), 0, seed);
      Random pick(seed);
      Random draw(seed + 7);
      for (int k = 0; k < 30; ++k) {
        // The expected answer is worked out by trying each legal cell, since LegalityTest leaves
        // the cell's link count in gs.Links.
        std::map<CellCode, int> links;
        for (CellCode cell : LegalCells(gs)) {
          LegalityTest(gs, CellColumn(cell), CellRow(cell));
          links[cell] = gs.Links;
        }
        // The search returns true even when no cell is legal; BestLinks of 0 tells that case
        // apart.
        ASSERT_TRUE(SearchAutoMove(gs, nullptr));
        if (links.empty()) {
          EXPECT_EQ(gs.BestLinks, 0);
          break;
        }
        int best = 0;
        for (auto& [cell, l] : links) best = std::max(best, l);
        std::set<CellCode> tied;
        for (auto& [cell, l] : links)
          if (l == best) tied.insert(cell);
        EXPECT_EQ(gs.BestLinks, best);
        // Candidates is filled from index 1, so a count of 3 means entries 1, 2 and 3.
        const std::set<CellCode> found(gs.Candidates.begin() + 1, gs.Candidates.begin() + 1 + gs.CandidateCount);
        EXPECT_EQ(found, tied);
        // The set above would swallow a cell listed twice, so the count is compared as well.
        EXPECT_EQ(gs.CandidateCount, static_cast<int>(tied.size()));
        const CellCode chosen = PickCandidate(gs, draw);
        EXPECT_EQ(links[chosen], best);
        multiLink += best > 1;
        AutoPlaceTile(gs, chosen);
        PlaceRandom(gs, pick, view);  // the player's move keeps the boards varied
      }
    }
  }
  // Guards the test itself: if the best cell seldom had more than one link, choosing by links
  // would hardly be tried.
  EXPECT_GT(multiLink, 20);
}

TEST(AutoMove, EveryTiedCellGetsChosenOverManySeeds) {
  GameState gs = Dealt(GridKind::Hex, 6, 0, 21);
  ASSERT_TRUE(SearchAutoMove(gs, nullptr));
  ASSERT_GE(gs.CandidateCount, 3);
  const std::set<CellCode> tied(gs.Candidates.begin() + 1, gs.Candidates.begin() + 1 + gs.CandidateCount);
  std::set<CellCode> chosen;
  // Enough seeds to reach each tie: with 20 tied cells, a fair draw would miss a given one with a
  // chance of 0.95^400, about one in a billion.
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    Random random(seed);
    const CellCode cell = PickCandidate(gs, random);
    EXPECT_TRUE(tied.count(cell)) << cell;
    chosen.insert(cell);
  }
  EXPECT_EQ(chosen, tied);
}

TEST(AutoMove, PlacementAlwaysRecordsAndCutsTheChain) {
  GameState gs = Dealt(GridKind::Hex, 6, 0, 9);
  RulesView view;
  Random pick(9);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(PlaceRandom(gs, pick, view));
  UndoMove(gs, 0, view);
  UndoMove(gs, 0, view);
  gs.Changed = 0;
  const int i = gs.NextIndex;
  // The undone move is still on record here. Playing the very same cell again must nevertheless
  // end the redo chain.
  const CellCode recorded = gs.MoveCell[i];
  const int score = gs.Score;
  LegalityTest(gs, CellColumn(recorded), CellRow(recorded));
  // No search runs in this test, so BestLinks is set by hand before the placement that is scored
  // with it.
  gs.BestLinks = gs.Links;
  AutoPlaceTile(gs, recorded);
  EXPECT_EQ(gs.RedoLimit, i);
  EXPECT_FALSE(CanRedo(gs));
  EXPECT_EQ(gs.Score, score + MoveScore(gs.BestLinks));
  EXPECT_EQ(gs.Board[CellColumn(recorded)][CellRow(recorded)], gs.Deal[i]);
  EXPECT_EQ(gs.Changed, 0);
}

TEST(AutoMove, PlaysOnUntilNoTileOrNoCellIsLeft) {
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      GameState gs = Dealt(grid, 4 + static_cast<int>(seed % 3), static_cast<int>(seed % 4), seed);
      ScriptedHost host;
      host.gs = &gs;
      Random random(seed);
      AutoMoveCommand(gs, random, host);
      EXPECT_EQ(gs.AutoUsed, 1);
      EXPECT_EQ(gs.Changed, 0);
      EXPECT_EQ(gs.RedoLimit, gs.NextIndex - 1);
      // The first tile to place has index PatternCount + 1, and with the right button held each
      // placement is drawn once. With 5 patterns and NextIndex ending at 20, that makes 14 draws.
      EXPECT_EQ(static_cast<int>(host.draws.size()), gs.NextIndex - 1 - gs.PatternCount);
      EXPECT_EQ(gs.PossibleDone, 0);
      // Tiles are left over, so the run can only have ended because the next one fits nowhere.
      if (gs.NextIndex <= gs.TileCount) {
        EXPECT_TRUE(LegalCells(gs).empty());
      }
      EXPECT_EQ(gs.LastMoveTime, gs.NowTime);
    }
  }
}

TEST(AutoMove, NewTileBlinksTwiceAndAKeyStopsIt) {
  GameState gs = Dealt(GridKind::Hex, 6, 0, 3);
  gs.TileCount = static_cast<std::int16_t>(gs.NextIndex);  // one tile to go
  gs.Deal[gs.TileCount + 1] = 0;
  ScriptedHost host;
  host.gs = &gs;
  host.rightButton = false;
  Random random(3);
  RunAutoMove(gs, random, host);
  const TileCode tile = gs.Deal[gs.TileCount];
  // The tile appears, vanishes and returns twice, and must end up visible.
  const std::vector<TileCode> blink = {tile, 0, tile, 0, tile};
  EXPECT_EQ(host.draws, blink);
  // Each pause sleeps until its 0.2 s are up, never longer.
  ASSERT_FALSE(host.awaits.empty());
  for (const float ahead : host.awaits) {
    EXPECT_GT(ahead, 0.0f);
    // The clock gains 0.05 s between the reading that starts a pause and the next, leaving at most
    // 0.15 s to wait. Floats near 1000 lie about 0.00006 apart, hence the slack.
    EXPECT_LE(ahead, 0.2f - 0.05f + 1e-4f);
  }

  GameState again = Dealt(GridKind::Hex, 6, 0, 3);
  ScriptedHost stopper;
  stopper.gs = &again;
  stopper.rightButton = false;
  stopper.stopAfterDraws = 1;  // a key arrives once the first tile is down
  Random random2(3);
  RunAutoMove(again, random2, stopper);
  EXPECT_EQ(again.NextIndex, again.PatternCount + 2);
  EXPECT_EQ(again.AbortFlag, 1);
  EXPECT_EQ(stopper.draws.size(), 1u);
  const CellCode cell = again.MoveCell[again.PatternCount + 1];
  // The stop cuts the blink after its first draw, but the tile must stay on the board and in the
  // record.
  EXPECT_EQ(again.Board[CellColumn(cell)][CellRow(cell)], again.Deal[again.PatternCount + 1]);
}

TEST(AutoMove, RefusesAFinishedGameAndPutsTheMarksBack) {
  GameState gs = Dealt(GridKind::Hex, 5, 0, 6);
  ScriptedHost host;
  host.gs = &gs;
  Random random(6);
  gs.GameOver = 1;
  AutoMoveCommand(gs, random, host);
  // With 5 patterns the first tile to place is number 6, so nothing has been played.
  EXPECT_EQ(gs.NextIndex, 6);
  EXPECT_EQ(gs.AutoUsed, 0);

  gs.GameOver = 0;
  ToggleShowAll(gs, host);
  host.stopAfterDraws = 3;
  AutoMoveCommand(gs, random, host);
  // At least one tile went down, so the marks set before the run no longer fit and must have been
  // worked out anew.
  EXPECT_GT(gs.NextIndex, 6);
  EXPECT_EQ(gs.ShowAllState, MarksShown::On);
  int marked = 0;
  for (int c = 1; c <= kMaxColumns; ++c)
    for (int r = 1; r <= kMaxRows; ++r) marked += gs.Marks[c][r] == MarksShown::On;
  EXPECT_EQ(marked, static_cast<int>(LegalCells(gs).size()));
}

}  // namespace
}  // namespace zen::test
