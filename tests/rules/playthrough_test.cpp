// Random play with placements, undo, redo and auto moves mixed, checking the history after each.
#include "rules/auto_move.h"
#include "rules/completion.h"
#include "rules/history.h"
#include "rules/move_search.h"
#include "rules/saved_game.h"
#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// The history and the board agree; the redo chain replays legally with its recorded links;
// the score is the sum of the moves on the board plus the bonus of a completed game.
void CheckInvariants(const GameState& gs, const GameState& dealt) {
  const int n = gs.PatternCount;
  int expectedScore = 0;
  Grid expectedBoard = dealt.Board;
  for (int i = n + 1; i < gs.NextIndex; ++i) {
    ASSERT_LE(i, gs.RedoLimit);
    const int c = CellColumn(gs.MoveCell[i]);
    const int r = CellRow(gs.MoveCell[i]);
    ASSERT_TRUE(IsBoardCell(gs, c, r)) << gs.MoveCell[i];
    ASSERT_EQ(gs.Board[c][r], gs.Deal[i]) << "move " << i;
    ASSERT_EQ(expectedBoard[c][r], 0) << "move " << i << " on a taken cell";
    expectedBoard[c][r] = gs.Deal[i];
    expectedScore += MoveScore(gs.MoveLinks[i]);
  }
  ASSERT_EQ(gs.Board, expectedBoard);  // nothing else on the board: start tiles and holes intact
  const bool full = gs.NextIndex == gs.TileCount + 1;
  const int movesScore = expectedScore;
  if (gs.GameOver == 1 && full) expectedScore += 500;
  ASSERT_EQ(gs.Score, expectedScore);
  ASSERT_LE(gs.RedoLimit, gs.TileCount);

  GameState replay = gs;
  for (int i = gs.NextIndex; i <= gs.RedoLimit; ++i) {
    const int c = CellColumn(gs.MoveCell[i]);
    const int r = CellRow(gs.MoveCell[i]);
    ASSERT_TRUE(LegalityTest(replay, c, r)) << "redo " << i << " at " << gs.MoveCell[i];
    ASSERT_EQ(replay.Links, gs.MoveLinks[i]) << "redo " << i;
    replay.Board[c][r] = replay.Deal[i];
    ++replay.NextIndex;
  }

  // Saved now, the game opens again as the same game.
  const SavedGame saved = SavedGameOf(gs, 61.5f);
  ASSERT_TRUE(IsPlayableSavedGame(saved)) << "next " << gs.NextIndex << ", redo limit " << gs.RedoLimit;
  GameState opened;
  InstallSavedGame(opened, saved, 100.0f);
  EXPECT_EQ(opened.Board, gs.Board);
  EXPECT_EQ(opened.StartCell, gs.StartCell);
  EXPECT_EQ(opened.HoleCell, gs.HoleCell);
  // A full board opens finished, so with its bonus even when it was saved before the
  // completion was seen; an undo then takes back exactly what the board gave.
  EXPECT_EQ(opened.Score, full ? movesScore + 500 : gs.Score);
  EXPECT_EQ(opened.RedoLimit, gs.RedoLimit);
  if (full) {
    RulesView view;
    UndoMove(opened, 100.0f, view);
    EXPECT_EQ(opened.Score, movesScore - MoveScore(gs.MoveLinks[gs.NextIndex - 1]));
  }
}

// What IdleStep does between input events, the count done at once.
void Idle(GameState& gs) {
  CompletionCheck(gs);
  while (gs.PossibleDone == 0) CountStep(gs);
  BlockedCheck(gs);
}

struct Setting {
  GridKind grid;
  int n, holes;
};

class PlayThrough : public ::testing::TestWithParam<Setting> {};

TEST_P(PlayThrough, HistoryStaysConsistent) {
  const Setting s = GetParam();
  RulesView view;
  int completedSteps = 0, blockedSteps = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    GameState gs = Dealt(s.grid, s.n, s.holes, seed);
    const GameState dealt = gs;
    RestartCount(gs);
    Random choice(seed * 977);
    Random autoDraw(seed * 13);
    int placements = 0, undos = 0, redos = 0, completions = 0, blocked = 0;
    for (int step = 0; step < 600; ++step) {
      const double what = choice.Next();
      if (what < 0.3 && gs.GameOver == 0) {
        if (CanRedo(gs) && choice.Next() < 0.3) {
          const CellCode cell = gs.MoveCell[gs.NextIndex];
          const int redoLimit = gs.RedoLimit;
          ASSERT_TRUE(BoardClickCell(gs, CellColumn(cell), CellRow(cell), view));
          ASSERT_EQ(gs.RedoLimit, redoLimit);
        } else if (!PlaceRandom(gs, choice, view)) {
          continue;
        }
        ++placements;
      } else if (what < 0.65 && gs.GameOver == 0) {
        if (!SearchAutoMove(gs, nullptr) || gs.BestLinks == 0) continue;
        AutoPlaceTile(gs, PickCandidate(gs, autoDraw));
        RestartCount(gs);
        ++placements;
      } else if (what < 0.82) {
        if (!CanUndo(gs)) continue;
        UndoMove(gs, static_cast<float>(step), view);
        ++undos;
      } else {
        if (!CanRedo(gs)) continue;
        RedoMove(gs, view);
        ++redos;
      }
      // As a save typed ahead of the idle step would find the game, then as after it.
      CheckInvariants(gs, dealt);
      if (::testing::Test::HasFatalFailure()) return;
      Idle(gs);
      completions += gs.GameOver == 1 && gs.NextIndex == gs.TileCount + 1;
      blocked += gs.GameOver == 1 && gs.NextIndex <= gs.TileCount;
      CheckInvariants(gs, dealt);
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(placements, 20);
    EXPECT_GT(undos, 10);
    EXPECT_GT(redos, 10);
    completedSteps += completions;
    blockedSteps += blocked;
  }
  // Both ends of a game were reached and played through, undo included.
  EXPECT_GT(completedSteps, 0);
  EXPECT_GT(blockedSteps, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, PlayThrough,
                         ::testing::Values(Setting{GridKind::Hex, 6, 0}, Setting{GridKind::Hex, 5, 2},
                                           Setting{GridKind::Hex, 4, 4}, Setting{GridKind::Square, 6, 1},
                                           Setting{GridKind::Square, 5, 0}, Setting{GridKind::Square, 4, 3}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                           const Setting& s = info.param;
                           return std::string(s.grid == GridKind::Square ? "Square" : "Hex") + std::to_string(s.n) +
                                  "Patterns" + std::to_string(s.holes) + "Holes";
                         });

}  // namespace
}  // namespace zen::test
