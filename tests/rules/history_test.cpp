// Undo and redo: the board and the score come back exactly, the redo chain, the bonus, the clock.
#include "rules/history.h"
#include "rules/completion.h"
#include "rules/move_search.h"
#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// Plays moves, keeps copies of the GameState and compares them after undo and redo. NextIndex
// divides the move list: entries below it are on the board, and those from NextIndex to RedoLimit
// can be redone. Redoing the last tile gives back its move points only, so CompletionCheck has to
// run again before the bonus returns. This lambda is the stop test passed to UndoAllMoves and
// RedoAllMoves; answering false lets them run to the end.
const auto kNoButton = [] { return false; };

TEST(History, NothingToUndoOrRedoAfterTheDeal) {
  GameState gs = Dealt(GridKind::Hex, 6, 2, 11);
  const GameState before = gs;
  RulesView view;
  EXPECT_FALSE(CanUndo(gs));
  EXPECT_FALSE(CanRedo(gs));
  UndoAllMoves(gs, 0, view, kNoButton);
  RedoAllMoves(gs, view, kNoButton);
  EXPECT_EQ(gs.Board, before.Board);
  EXPECT_EQ(gs.Score, 0);
  EXPECT_EQ(gs.NextIndex, before.NextIndex);
  EXPECT_EQ(gs.Changed, 0);
}

TEST(History, UndoAllThenRedoAllRestoresEverything) {
  RulesView view;
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      // The seed also varies the setting: seed 7 gives 4 + 7 % 3 = 5 patterns and 7 % 5 = 2 holes.
      GameState gs = Dealt(grid, 4 + static_cast<int>(seed % 3), static_cast<int>(seed % 5), seed);
      const GameState dealt = gs;
      Random pick(seed * 31);
      while (PlaceRandom(gs, pick, view)) CompletionCheck(gs);
      // Makes sure at least one tile went down, or undoing and redoing would prove nothing.
      ASSERT_GT(gs.NextIndex, gs.PatternCount + 1);
      const GameState played = gs;

      UndoAllMoves(gs, 0, view, kNoButton);
      EXPECT_EQ(gs.Board, dealt.Board);
      EXPECT_EQ(gs.Score, 0);
      EXPECT_EQ(gs.NextIndex, dealt.NextIndex);
      // Undo moves NextIndex back but leaves RedoLimit at the last move played, which is what
      // makes the full redo possible.
      EXPECT_EQ(gs.RedoLimit, played.NextIndex - 1);

      RedoAllMoves(gs, view, kNoButton);
      // If the played game filled the board, its score holds the bonus, so the check must run here
      // too before the scores can match. On a board that was not filled it adds nothing.
      CompletionCheck(gs);
      EXPECT_EQ(gs.Board, played.Board);
      EXPECT_EQ(gs.Score, played.Score);
      EXPECT_EQ(gs.NextIndex, played.NextIndex);
    }
  }
}

TEST(History, UndoAllStopsAtAButton) {
  GameState gs = Dealt(GridKind::Hex, 6, 0, 4);
  RulesView view;
  Random pick(4);
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(PlaceRandom(gs, pick, view));
  int polls = 0;
  // The button is polled before each undo: two polls answer false and let two moves go, the third
  // stops. Three of the five moves remain, so NextIndex is 7 + 3.
  UndoAllMoves(gs, 0, view, [&] { return ++polls > 2; });
  EXPECT_EQ(gs.NextIndex, 6 + 1 + 3);
}

// After two undos the next tile goes back where it went, or somewhere else.
TEST(History, RedoChainKeptByTheRecordedCellCutByAnyOther) {
  RulesView view;
  int cutChecked = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    GameState gs = Dealt(GridKind::Hex, 6, 0, seed);
    Random pick(seed);
    int placed = 0;
    while (placed < 6 && PlaceRandom(gs, pick, view)) ++placed;
    if (placed < 2) continue;
    const GameState played = gs;
    UndoMove(gs, 0, view);
    UndoMove(gs, 0, view);
    const int i = gs.NextIndex;
    // The undone move keeps its entry in MoveCell, and a click is compared with that entry to
    // decide whether the redo chain survives.
    const CellCode recorded = gs.MoveCell[i];

    // Works on a copy, so the cutting branch below starts from the same twice undone state.
    GameState same = gs;
    ASSERT_TRUE(BoardClickCell(same, CellColumn(recorded), CellRow(recorded), view));
    EXPECT_EQ(same.RedoLimit, played.RedoLimit);
    ASSERT_TRUE(CanRedo(same));
    RedoMove(same, view);
    EXPECT_EQ(same.Board, played.Board);
    EXPECT_EQ(same.Score, played.Score);

    for (CellCode other : LegalCells(gs)) {
      if (other == recorded) continue;
      GameState cut = gs;
      ASSERT_TRUE(BoardClickCell(cut, CellColumn(other), CellRow(other), view));
      // The new move becomes the end of the chain. NextIndex is then i + 1, past RedoLimit, and
      // the old later move can no longer be redone.
      EXPECT_EQ(cut.RedoLimit, i);
      EXPECT_EQ(cut.MoveCell[i], other);
      EXPECT_FALSE(CanRedo(cut));
      ++cutChecked;
      break;
    }
  }
  EXPECT_GT(cutChecked, 10);
}

TEST(History, UndoingTheLastTileTakesTheBonusBackAndRestartsTheClock) {
  GameState gs = TwoMoveGame(MakeTile(1, 0, 4));
  RulesView view;
  ASSERT_TRUE(BoardClickCell(gs, 5, 4, view));
  ASSERT_TRUE(BoardClickCell(gs, 6, 5, view));  // touches both: 1 point
  gs.StartTime = 10;
  gs.NowTime = 50;
  const GameEndResult done = CompletionCheck(gs);
  EXPECT_EQ(done.MessageText, "You did it!");
  // The first tile has one link and scores 0, the second has two and scores 1, and the bonus adds
  // 500.
  EXPECT_EQ(gs.Score, 501);
  gs.Changed = 0;

  UndoMove(gs, 100, view);
  EXPECT_EQ(gs.Score, 0);
  EXPECT_EQ(gs.GameOver, 0);
  // The start moves on by the idle time, 10 + (100 - 50) = 60, so the time played stays 40
  // seconds, as it was at the end.
  EXPECT_EQ(gs.StartTime, 60);  // the 50 seconds the game stood finished do not count
  // Solved and BestScore outlive the undo. That is why finishing again with 501 below gives no
  // message and no best player check.
  EXPECT_EQ(gs.Solved, 1);
  EXPECT_EQ(gs.BestScore, 501);
  EXPECT_EQ(gs.Changed, 1);

  RedoMove(gs, view);
  EXPECT_EQ(gs.Score, 1);
  const GameEndResult again = CompletionCheck(gs);
  EXPECT_TRUE(again.Ended);
  EXPECT_TRUE(again.MessageText.empty());
  EXPECT_FALSE(again.CheckBestPlayer);
  EXPECT_EQ(gs.Score, 501);
}

// A redo of the last tile and an undo typed ahead of the idle step: no bonus was given yet.
TEST(History, UndoBeforeTheCompletionWasSeenKeepsTheScore) {
  GameState gs = TwoMoveGame(MakeTile(1, 0, 4));
  RulesView view;
  ASSERT_TRUE(BoardClickCell(gs, 5, 4, view));
  ASSERT_TRUE(BoardClickCell(gs, 6, 5, view));
  // The board is full but GameOver is still 0, so undo may take back just the move's own point;
  // subtracting the bonus as well would give -500.
  UndoMove(gs, 0, view);
  EXPECT_EQ(gs.Score, 0);
  RedoMove(gs, view);
  UndoMove(gs, 0, view);
  EXPECT_EQ(gs.Score, 0);
}

TEST(History, UndoReopensABlockedGame) {
  GameState gs = TwoMoveGame(MakeTile(2, 3, 4));  // shares nothing with the tiles before it
  RulesView view;
  gs.NowTime = 30;
  ASSERT_TRUE(BoardClickCell(gs, 5, 4, view));
  EXPECT_EQ(gs.LastMoveTime, 30);
  // BlockedCheck reports nothing until the count is complete, so the steps are run to the end
  // first.
  while (!CountStep(gs)) {
  }
  gs.NowTime = 45;
  gs.StartTime = 5;
  EXPECT_EQ(BlockedCheck(gs).MessageText, "No more moves.");
  EXPECT_EQ(gs.NowTime, 30);
  EXPECT_EQ(gs.GameOver, 1);

  UndoMove(gs, 70, view);
  EXPECT_EQ(gs.GameOver, 0);
  // The blocked check wound the clock back to the last move at 30, so the start becomes 5 + (70 -
  // 30) = 45. The 25 seconds played are kept.
  EXPECT_EQ(gs.StartTime, 45);
  EXPECT_EQ(gs.Score, 0);
  EXPECT_TRUE(CanRedo(gs));
}

}  // namespace
}  // namespace zen::test
