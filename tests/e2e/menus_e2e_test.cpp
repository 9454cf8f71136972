// The menus as a player meets them: opening and closing them by key and click, choosing
// commands by hot letter, the About box, and the screen left as it was.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

std::string Start() { return "key Enter\nwait 0.5\n"; }

// The screen left of the status column (the clock there runs on).
bool SameLeftOfStatus(const IndexedImage& a, const IndexedImage& b) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 512; ++x)
      if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
  return true;
}

TEST(Menus, PopUpsOpenedByKeyAndClickPutTheScreenBack) {
  const auto run = RunScript(Start() +
                                 "shot before.png\n"
                                 "key Alt+P\nwait 0.2\nshot first.png\nkey Esc\nwait 0.2\n"
                                 "click 300 70\nwait 0.2\nshot options.png\nkey Left\nwait 0.2\nshot move.png\n"
                                 "key Esc\nwait 0.2\n"
                                 "key Alt+A\nwait 0.2\ntext about.txt\nkey Enter\nwait 0.2\n"
                                 "shot after.png\n",
                             {"--seed", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto before = run.Shot("before.png");
  EXPECT_TRUE(SameLeftOfStatus(before, run.Shot("after.png")));
  EXPECT_FALSE(SameLeftOfStatus(before, run.Shot("first.png")));

  // The first menu with its first item highlighted.
  EXPECT_EQ(PixelAt(run.Shot("first.png"), 70, 97), 15);
  // A click on the Options title opened that menu; Left went on to the Move menu.
  EXPECT_EQ(PixelAt(run.Shot("options.png"), 96 * 3 - 28, 84), 15);
  const auto move = run.Shot("move.png");
  EXPECT_EQ(PixelAt(move, 96 * 2 - 28, 84), 15);
  EXPECT_EQ(PixelAt(move, 96 * 2 - 28 + 140, 16 * 5 + 104), 8);

  const auto about = run.TextLines("about.txt");
  ASSERT_EQ(about.size(), 30u);
  EXPECT_EQ(Cells(about[10], 32, 19), "Zendrilo DOS v1.082");
}

TEST(Menus, HotLettersRunTheirCommands) {
  Preferences prefs;
  const GameState gs = DealLikeTheGame(5, prefs);
  const Playout play = PlayOut(gs, 3);
  ASSERT_GE(play.moves.size(), 3u);
  const std::vector<CellCode> moves(play.moves.begin(), play.moves.begin() + 3);
  const auto run = RunScript(Start() + ClickScript(prefs.GridType, moves) +
                                 "state played.json\n"
                                 "key Alt+M\nwait 0.2\nkey u\nwait 0.5\nstate undone.json\n"
                                 "key Alt+M\nwait 0.2\nkey a\nwait 0.5\nstate allundone.json\n"
                                 "key Alt+M\nwait 0.2\nkey d\nwait 0.5\nstate redone.json\n"
                                 "key Alt+O\nwait 0.2\nkey s\nwait 0.2\nstate sound.json\n"
                                 "key Alt+P\nwait 0.2\nkey q\nwait 0.2\nstate closed.json\n"
                                 "key Alt+P\nwait 0.2\nkey x\nwait 1\ntext asked.txt\nkey n\nwait 1\nstate gone.json\n",
                             {"--seed", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  const long played = run.StateInt("played.json", "NextIndex");
  EXPECT_EQ(played, prefs.PatternCount + 1 + 3);
  EXPECT_EQ(run.StateInt("undone.json", "NextIndex"), played - 1);
  EXPECT_EQ(run.StateInt("allundone.json", "NextIndex"), prefs.PatternCount + 1);
  EXPECT_EQ(run.StateInt("redone.json", "NextIndex"), played);
  EXPECT_EQ(run.StateInt("sound.json", "SoundOn"), 1 - run.StateInt("played.json", "SoundOn"));
  EXPECT_EQ(run.StateInt("closed.json", "NextIndex"), played);
  // "x" chose Exit: the changed game is offered for saving, and after No the program ended
  // before the last dump.
  EXPECT_EQ(Cells(run.TextLines("asked.txt")[13], 24, 22), "Save before proceding?");
  EXPECT_EQ(run.File("gone.json"), "");
}

}  // namespace
}  // namespace zen::e2e
