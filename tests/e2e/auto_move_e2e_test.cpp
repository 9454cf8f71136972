// Auto Move from the Help menu: it plays the rest of the deal, a key stops it, the right
// button skips its pauses, and the game it finishes is "We did it!".
#include <gtest/gtest.h>

#include "harness.h"

namespace zen::e2e {
namespace {

const char* kStart = "key Enter\nwait 0.5\n";
const char* kAutoMove = "key Alt+H\nwait 0.2\nkey t\n";

TEST(AutoMove, PlaysTheDealToItsEndAtAboutATilePerOnePointTwoSeconds) {
  const auto run =
      RunScript(std::string(kStart) + kAutoMove + "wait 6\nstate early.json\nwait 120\ntext end.txt\nstate end.json\n",
                {"--seed", "11"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Six pauses of 0.2 s a tile: four or five tiles in the first six seconds.
  const long early = run.StateInt("early.json", "NextIndex") - 7;
  EXPECT_GE(early, 4);
  EXPECT_LE(early, 5);
  EXPECT_EQ(run.StateInt("early.json", "Changed"), 0);
  EXPECT_EQ(run.StateInt("end.json", "AutoUsed"), 1);
  EXPECT_EQ(run.StateInt("end.json", "GameOver"), 1);
  const std::string box = Cells(run.TextLines("end.txt")[13], 26, 28);
  if (run.StateInt("end.json", "NextIndex") == run.StateInt("end.json", "TileCount") + 1) {
    EXPECT_EQ(box, "         We did it!         ");
  } else {
    EXPECT_EQ(box, "       No more moves.       ");
  }
}

TEST(AutoMove, AKeyStopsItAndIsNotActedOn) {
  // Keyboard mode: a Right key reaching the main loop would move the arrow.
  const auto run = RunScript(std::string(kStart) + kAutoMove + "wait 3\nkey Right\nwait 3\nstate s.json\n",
                             {"--seed", "11", "--no-mouse"});
  ASSERT_EQ(run.status, 0) << run.err;
  const long placed = run.StateInt("s.json", "NextIndex") - 7;
  EXPECT_GE(placed, 2);
  EXPECT_LE(placed, 3);
  EXPECT_EQ(run.StateInt("s.json", "PointerX"), 297);
  EXPECT_EQ(run.StateInt("s.json", "GameOver"), 0);
}

TEST(AutoMove, HoldingTheRightButtonSkipsThePauses) {
  // The same deal and the same draws give the same play however fast it goes.
  const auto slow =
      RunScript(std::string(kStart) + kAutoMove + "wait 120\nkey Enter\nwait 0.2\nstate s.json\n", {"--seed", "11"});
  ASSERT_EQ(slow.status, 0) << slow.err;
  const long end = slow.StateInt("s.json", "NextIndex");
  ASSERT_GT(end - 7, 3);
  // Auto Move waits for the buttons to be up before it starts, so the button goes down once it
  // runs. Its search alone reads the input twice per cell, so in the virtual clock a tile takes
  // about 0.2 s without the pauses and 1.4 s with them: 25 s are enough for the whole deal only
  // without them.
  const auto fast =
      RunScript(std::string(kStart) + kAutoMove + "wait 0.5\npress right\nwait 25\nstate s.json\nrelease right\n",
                {"--seed", "11"});
  ASSERT_EQ(fast.status, 0) << fast.err;
  EXPECT_EQ(fast.StateInt("s.json", "NextIndex"), end);
  EXPECT_EQ(fast.StateInt("s.json", "AutoUsed"), 1);
}

}  // namespace
}  // namespace zen::e2e
