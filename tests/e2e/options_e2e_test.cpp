// Menu commands as a player meets them: keyboard mode chosen with a mouse present, the Mouse
// item without a mouse, and Undo All stopped by a button.
#include <gtest/gtest.h>

#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

const char* kStart = "key Enter\nwait 0.5\n";

TEST(OptionsMenu, InKeyboardModeTheMouseButtonsDoNothingOnTheBoard) {
  GameState gs = DealLikeTheGame(11, Preferences{});
  const CellCode cell = LegalCells(gs).front();
  const std::string click = ClickScript(1, {cell});
  const auto keyboard = RunScript(
      std::string(kStart) + "key Alt+O\nwait 0.2\nkey k\nwait 0.3\n" + click + "state s.json\n", {"--seed", "11"});
  ASSERT_EQ(keyboard.status, 0) << keyboard.err;
  EXPECT_EQ(keyboard.StateInt("s.json", "KeyboardMode"), 1);
  EXPECT_EQ(keyboard.StateInt("s.json", "NextIndex"), 7);
  EXPECT_EQ(keyboard.StateInt("s.json", "PointerDrawn"), 1);
  // Back to the mouse: the same click places.
  const auto mouse =
      RunScript(std::string(kStart) + "key Alt+O\nwait 0.2\nkey k\nwait 0.3\nkey Alt+O\nwait 0.2\nkey m\nwait 0.3\n" +
                    click + "state s.json\n",
                {"--seed", "11"});
  EXPECT_EQ(mouse.StateInt("s.json", "KeyboardMode"), 0);
  EXPECT_EQ(mouse.StateInt("s.json", "NextIndex"), 8);
}

TEST(OptionsMenu, MouseIsGreyAndKeyboardTickedWithoutAMouse) {
  const auto run = RunScript(
      std::string(kStart) + "key Alt+O\nwait 0.2\nshot menu.png\ntext menu.txt\nkey m\nwait 0.2\nstate s.json\n",
      {"--seed", "11", "--no-mouse"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto text = run.TextLines("menu.txt");
  // Row 11 is "Keyboard" with its tick at column 34; row 12 "Mouse" in grey.
  EXPECT_EQ(Cells(text[10], 34, 1), "\u221a");
  const auto shot = run.Shot("menu.png");
  int grey = 0, white = 0;
  for (int y = 176; y < 192; ++y)
    for (int x = 288; x < 328; ++x) {
      grey += PixelAt(shot, x, y) == 8;
      white += PixelAt(shot, x, y) == 15;
    }
  EXPECT_GT(grey, 20);
  EXPECT_EQ(white, 0);
  EXPECT_EQ(run.StateInt("s.json", "KeyboardMode"), 1);
}

TEST(MoveMenu, UndoAllStopsWhenAButtonIsPressed) {
  const GameState gs = DealLikeTheGame(11, Preferences{});
  const Playout p = PlayOut(gs, 5);
  ASSERT_GE(p.moves.size(), 3u);
  const std::string play = std::string(kStart) + ClickScript(1, {p.moves.begin(), p.moves.begin() + 3});
  // The key a is taken at the menu's button read and the first "wait 0" at its key poll. Undo
  // All then reads the buttons before each move: the first read takes the second "wait 0",
  // the next one the press, so one move is taken back and the run stops.
  const auto stopped = RunScript(
      play + "key Alt+M\nwait 0.2\nkey a\nwait 0\nwait 0\npress left\nwait 0.2\nrelease left\nwait 0.2\nstate s.json\n",
      {"--seed", "11"});
  ASSERT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_EQ(stopped.StateInt("s.json", "NextIndex"), 9);
  EXPECT_EQ(stopped.StateInt("s.json", "RedoLimit"), 9);
  const auto all = RunScript(play + "key Alt+M\nwait 0.2\nkey a\nwait 0.5\nstate s.json\n", {"--seed", "11"});
  EXPECT_EQ(all.StateInt("s.json", "NextIndex"), 7);
  EXPECT_EQ(all.StateInt("s.json", "Score"), 0);
}

TEST(MoveMenu, UndoAllAndRedoAllShowOneMoveAFrameSoAPressStopsThemPartway) {
  const GameState gs = DealLikeTheGame(11, Preferences{});
  Playout p = PlayOut(gs, 5);
  ASSERT_GE(p.moves.size(), 20u);
  p.moves.resize(20);
  const std::string play = std::string(kStart) + ClickScript(1, p.moves);
  // 20 moves made: NextIndex 27. Each move taken back is one picture, a frame of about 17 ms,
  // so a press 0.1 s into the run stops it after five or six moves.
  const std::string undoAll = "key Alt+M\nwait 0.2\nkey a\n";
  const std::string redoAll = "key Alt+M\nwait 0.2\nkey d\n";
  const std::string pressSoon = "wait 0.1\npress left\nwait 0.2\nrelease left\nwait 0.2\nstate s.json\n";
  const auto undone = RunScript(play + undoAll + pressSoon, {"--seed", "11"});
  ASSERT_EQ(undone.status, 0) << undone.err;
  const long afterUndo = undone.StateInt("s.json", "NextIndex");
  EXPECT_GE(afterUndo, 27 - 8);
  EXPECT_LE(afterUndo, 27 - 4);
  EXPECT_EQ(undone.StateInt("s.json", "RedoLimit"), 26);

  // Undo All to the start, then Redo All stopped the same way.
  const auto redone = RunScript(play + undoAll + "wait 1\n" + redoAll + pressSoon, {"--seed", "11"});
  ASSERT_EQ(redone.status, 0) << redone.err;
  const long afterRedo = redone.StateInt("s.json", "NextIndex");
  EXPECT_GE(afterRedo, 7 + 4);
  EXPECT_LE(afterRedo, 7 + 8);
}

}  // namespace
}  // namespace zen::e2e
