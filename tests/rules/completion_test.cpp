// The end of a game: the bonus, the message, the high score hand-over and the blocked state.
#include "rules/completion.h"
#include "support/rules_fixture.h"

namespace zen::test {
namespace {

// Sets the fields of a GameState by hand, without playing any moves, and calls CompletionCheck or
// BlockedCheck once the state looks finished. Each table row gives the state before the call, the
// expected message and flags, and the best score after it. The returned GameEndResult says what to
// show and play, while the score, clock and end flags are read back from the state. Both checks
// report an end once, and GameOver then keeps a later call from reporting it again.
struct CompletionCase {
  const char* name;
  int solved, autoUsed, score, bestBefore;
  const char* message;
  bool tune, checkBest;
  int bestAfter;
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, BonusMessageAndBestScore) {
  const CompletionCase& k = GetParam();
  BoardBuilder b(GridKind::Hex, 6);
  GameState& gs = b.gs;
  // An index one past the last tile means that the whole deal is placed; with six patterns that is
  // 72 + 1 = 73.
  gs.NextIndex = static_cast<std::int16_t>(gs.TileCount + 1);
  gs.Solved = static_cast<std::int16_t>(k.solved);
  gs.AutoUsed = static_cast<std::int16_t>(k.autoUsed);
  gs.Score = static_cast<std::int16_t>(k.score);
  gs.BestScore = static_cast<std::int16_t>(k.bestBefore);
  // Set beforehand, so the zero expected below can only come from the check itself.
  gs.Changed = 1;
  const GameEndResult result = CompletionCheck(gs);
  EXPECT_TRUE(result.Ended);
  EXPECT_EQ(result.MessageText, k.message);
  EXPECT_EQ(result.PlayTune, k.tune);
  EXPECT_EQ(result.CheckBestPlayer, k.checkBest);
  EXPECT_EQ(gs.Score, k.score + 500);
  // The bonus counts before the comparison: 130 + 500 = 630 beats 620, 120 + 500 = 620 merely
  // equals it and gets no message, and 100 + 500 = 600 leaves the old best standing.
  EXPECT_EQ(gs.BestScore, k.bestAfter);
  EXPECT_EQ(gs.GameOver, 1);
  EXPECT_EQ(gs.Solved, 1);
  EXPECT_EQ(gs.Changed, 0);
  EXPECT_EQ(gs.PossibleDone, 1);
  EXPECT_EQ(gs.PossibleCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Completion,
    ::testing::Values(CompletionCase{"FirstByPlayer", 0, 0, 120, 0, "You did it!", true, true, 620},
                      CompletionCase{"FirstWithAutoMove", 0, 1, 120, 0, "We did it!", true, false, 620},
                      CompletionCase{"Better", 1, 0, 130, 620, "Better Solution.", false, true, 630},
                      CompletionCase{"BetterWithAutoMove", 1, 1, 130, 620, "Better Solution.", false, false, 630},
                      CompletionCase{"SameAgain", 1, 0, 120, 620, "", false, false, 620},
                      CompletionCase{"Worse", 1, 0, 100, 620, "", false, false, 620}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

TEST(Completion, NothingWhileTilesAreLeftOrOnceOver) {
  BoardBuilder b(GridKind::Square, 4);
  GameState& gs = b.gs;
  EXPECT_FALSE(CompletionCheck(gs).Ended);
  gs.NextIndex = static_cast<std::int16_t>(gs.TileCount + 1);
  gs.GameOver = 1;
  gs.Score = 40;
  EXPECT_FALSE(CompletionCheck(gs).Ended);
  // A second bonus would show here as 540.
  EXPECT_EQ(gs.Score, 40);
}

TEST(Blocked, StopsTheClockAtTheLastMove) {
  BoardBuilder b(GridKind::Hex, 6);
  GameState& gs = b.gs;
  gs.LastMoveTime = 300;
  gs.NowTime = 340;
  gs.PossibleDone = 0;
  gs.PossibleCount = 0;
  // A count of zero means nothing until PossibleDone is set, because the search may not have
  // reached a legal cell yet.
  EXPECT_FALSE(BlockedCheck(gs).Ended);  // still counting
  gs.PossibleDone = 1;
  gs.PossibleCount = 2;
  EXPECT_FALSE(BlockedCheck(gs).Ended);
  gs.PossibleCount = 0;
  const GameEndResult result = BlockedCheck(gs);
  EXPECT_EQ(result.MessageText, "No more moves.");
  EXPECT_FALSE(result.PlayTune);
  EXPECT_FALSE(result.CheckBestPlayer);
  EXPECT_EQ(gs.NowTime, 300);
  EXPECT_EQ(gs.GameOver, 1);
  EXPECT_EQ(gs.Solved, 0);
  EXPECT_FALSE(BlockedCheck(gs).Ended);
}

}  // namespace
}  // namespace zen::test
