// The command dispatcher: the conditions each command tests, its sounds, and where
// control goes afterwards.
#include "commands/dispatch.h"

#include <gtest/gtest.h>

#include "rules/history.h"
#include "support/menu_fixture.h"

namespace zen {
namespace {

using test::MenuApp;
using test::Pixels;

// Runs menu commands by their menu and item numbers, without opening a menu, and checks what they
// change in the game, the interface settings, the sounds and the screen. Each test builds a fresh
// MenuApp, brings it to the needed state, calls Choose and reads the outcome from the fixture. The
// fake platform keeps appending tones, so a test that listens to several commands clears the list
// or remembers its length. A returned Continuation sends control elsewhere, an empty one means the
// command is finished, and Exit leaves by throwing ProgramEnd.
std::optional<Continuation> Choose(MenuApp& f, int menu, int item) { return DispatchCommand(f.app, {menu, item}); }

// Board, position in the deal, history and score: what a Move command changes.
void ExpectSameGame(const GameState& a, const GameState& b, const char* what) {
  // Marks, Changed and AutoUsed are not compared, so a test that cares about them has to check
  // them itself.
  EXPECT_EQ(a.Board, b.Board) << what;
  EXPECT_EQ(a.NextIndex, b.NextIndex) << what;
  EXPECT_EQ(a.RedoLimit, b.RedoLimit) << what;
  EXPECT_EQ(a.Score, b.Score) << what;
}

TEST(DispatchCommand, NewLeavesForANewDealForgettingTheMarks) {
  MenuApp f;
  // Both are switched on by hand first, so that the Off checks below can only pass if the command
  // cleared them.
  f.game.ShowAllState = MarksShown::On;
  f.game.Marks[3][3] = MarksShown::On;
  EXPECT_EQ(Choose(f, 1, 1), Continuation::NewGame);
  EXPECT_EQ(f.game.ShowAllState, MarksShown::Off);
  EXPECT_EQ(f.game.Marks[3][3], MarksShown::Off);
}

TEST(DispatchCommand, ExitEndsTheProgram) {
  MenuApp f;
  // EXPECT_THROW would not give access to the exit status, so the exception is caught by hand and
  // a normal return is reported as a failure.
  try {
    Choose(f, 1, 8);
    ADD_FAILURE() << "Exit returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST(DispatchCommand, SeparatorsAndUnknownSelectionsDoNothing) {
  const std::pair<int, int> selections[] = {{1, 2}, {1, 7}, {2, 3}, {3, 4}, {4, 5}, {1, 9}, {5, 1}, {0, 1}, {2, 0}};
  for (const auto& [menu, item] : selections) {
    MenuApp f;
    // With two moves in the history, a selection wrongly taken for Undo would change NextIndex and
    // be noticed.
    f.PlayMoves(2);
    const GameState game = f.game;
    const InterfaceState ui = f.ui;
    const Pixels before = f.screen().Pixels();
    EXPECT_FALSE(Choose(f, menu, item).has_value()) << menu << "/" << item;
    ExpectSameGame(f.game, game, "selection");
    EXPECT_EQ(f.ui.SoundOn, ui.SoundOn);
    EXPECT_EQ(f.ui.Input, ui.Input);
    EXPECT_TRUE(f.screen().Pixels() == before) << menu << "/" << item;
  }
}

TEST(DispatchCommand, UndoAndRedoTakeOneMoveWithTheirSweepWhenSoundIsOn) {
  MenuApp f;
  f.PlayMoves(3);
  const std::int16_t played = f.game.NextIndex;
  f.ui.SoundOn = 1;
  EXPECT_FALSE(Choose(f, 2, 1).has_value());
  EXPECT_EQ(f.game.NextIndex, played - 1);
  // Redo's tones are appended after Undo's, so this count is also the index of Redo's first tone.
  const std::size_t undoTones = f.platform.tones.size();
  EXPECT_GT(undoTones, 0u);
  EXPECT_LT(f.platform.tones.front().hertz, f.platform.tones.back().hertz);  // rising
  Choose(f, 2, 2);
  EXPECT_EQ(f.game.NextIndex, played);
  ASSERT_GT(f.platform.tones.size(), undoTones);
  EXPECT_GT(f.platform.tones[undoTones].hertz, f.platform.tones.back().hertz);  // falling

  f.ui.SoundOn = 0;
  f.platform.tones.clear();
  Choose(f, 2, 1);
  EXPECT_EQ(f.game.NextIndex, played - 1);
  EXPECT_TRUE(f.platform.tones.empty());
}

TEST(DispatchCommand, UndoAndRedoWithNothingToDoStaySilent) {
  MenuApp f;
  f.ui.SoundOn = 1;
  const GameState fresh = f.game;
  Choose(f, 2, 1);  // no move made
  Choose(f, 2, 2);  // nothing undone
  ExpectSameGame(f.game, fresh, "fresh game");
  EXPECT_EQ(f.game.Changed, 0);
  EXPECT_TRUE(f.platform.tones.empty());
}

TEST(DispatchCommand, MoveCommandsDoNothingWhenUndoAndRedoAreDisabled) {
  MenuApp f;
  f.PlayMoves(3);
  RulesView quiet;
  // One of three moves is taken back directly, so both Undo and Redo would have work; only the
  // preference can hold them still.
  UndoMove(f.game, 0, quiet);
  f.prefs.EnableUndoRedo = 0;
  f.ui.SoundOn = 1;
  const GameState game = f.game;
  for (int item : {1, 2, 4, 5}) {
    Choose(f, 2, item);
    ExpectSameGame(f.game, game, "disabled");
  }
  EXPECT_TRUE(f.platform.tones.empty());
}

TEST(DispatchCommand, UndoAllAndRedoAllRunThroughTheWholeHistorySilently) {
  MenuApp f;
  f.PlayMoves(6);
  const GameState played = f.game;
  f.ui.SoundOn = 1;
  Choose(f, 2, 4);
  // Before the first move NextIndex is PatternCount + 1, so this is the start of the deal.
  EXPECT_EQ(f.game.NextIndex, f.game.PatternCount + 1);
  EXPECT_EQ(f.game.Score, 0);
  Choose(f, 2, 5);
  ExpectSameGame(f.game, played, "redone");
  EXPECT_TRUE(f.platform.tones.empty());
}

TEST(DispatchCommand, AButtonStopsUndoAllAndRedoAllAfterTheCurrentMove) {
  MenuApp f;
  f.PlayMoves(6);
  const std::int16_t played = f.game.NextIndex;
  // The player presses a button once two moves have gone back; it is released at the next
  // waiting pass, which the command must wait for.
  f.platform.onStatus = [&](test::FakePlatform& p) {
    // Once the command stops, the position stays at played - 2; without the idleCount test the
    // button would go down again at the next status call, and the wait for its release could not
    // end.
    if (f.game.NextIndex == played - 2 && p.idleCount == 0) p.buttons = 1;
  };
  Choose(f, 2, 4);
  EXPECT_EQ(f.game.NextIndex, played - 2);
  EXPECT_EQ(f.platform.buttons, 0);
  EXPECT_GT(f.platform.idleCount, 0);

  // The hook presses only while idleCount is 0, so the count is reset before Redo All, which
  // starts at played - 2 with two moves to redo.
  f.platform.idleCount = 0;
  f.platform.onStatus = [&](test::FakePlatform& p) {
    if (f.game.NextIndex == played - 1 && p.idleCount == 0) p.buttons = 1;
  };
  Choose(f, 2, 5);
  EXPECT_EQ(f.game.NextIndex, played - 1);
  EXPECT_EQ(f.platform.buttons, 0);
}

TEST(DispatchCommand, OptionsSwitchSoundAndInputMode) {
  MenuApp f;
  const std::int16_t sound = f.ui.SoundOn;
  Choose(f, 3, 1);
  EXPECT_EQ(f.ui.SoundOn, 1 - sound);
  Choose(f, 3, 1);
  EXPECT_EQ(f.ui.SoundOn, sound);

  Choose(f, 3, 5);
  EXPECT_EQ(f.ui.Input, InputMode::Keyboard);
  Choose(f, 3, 6);
  EXPECT_EQ(f.ui.Input, InputMode::Mouse);

  f.ui.NoMouse = 1;
  f.ui.Input = InputMode::Keyboard;
  Choose(f, 3, 6);  // without a mouse keyboard mode stays
  EXPECT_EQ(f.ui.Input, InputMode::Keyboard);
}

TEST(DispatchCommand, ShowAllMovesSwitchesTheMarksOnAndOff) {
  MenuApp f;
  Choose(f, 4, 1);
  EXPECT_EQ(f.game.ShowAllState, MarksShown::On);
  int marked = 0;
  for (const auto& column : f.game.Marks)
    for (const MarksShown m : column) marked += m == MarksShown::On;
  // Rules out a match of zero with zero in the next check.
  EXPECT_GT(marked, 0);
  EXPECT_EQ(marked, f.game.PossibleCount);
  Choose(f, 4, 1);
  EXPECT_EQ(f.game.ShowAllState, MarksShown::Off);
  for (const auto& column : f.game.Marks)
    for (const MarksShown m : column) EXPECT_EQ(m, MarksShown::Off);
}

TEST(DispatchCommand, AutoMoveDiscardsWaitingKeysThenPlays) {
  MenuApp f;
  f.platform.clockRuns = true;
  // A key typed before the command would stop the automatic player at once.
  f.platform.keys.push_back("a");
  const std::int16_t start = f.game.NextIndex;
  Choose(f, 4, 2);
  EXPECT_GT(f.game.NextIndex, start);
  EXPECT_EQ(f.game.AutoUsed, 1);
  EXPECT_TRUE(f.platform.keys.empty());
}

TEST(DispatchCommand, AutoMoveDoesNothingOnAGameThatIsOver) {
  MenuApp f;
  f.platform.clockRuns = true;
  f.PlayMoves(2);
  // Set by hand after two moves, so the flag itself has to hold the automatic player back.
  f.game.GameOver = 1;
  const GameState game = f.game;
  Choose(f, 4, 2);
  ExpectSameGame(f.game, game, "over");
}

}  // namespace
}  // namespace zen
