// The pull-down menus: moving the highlight, hot letters, moving between menus, clicks,
// grey items, check marks, and the screen put back after every opening.
#include "commands/menus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/history.h"
#include "support/menu_fixture.h"

namespace zen {
namespace {

using test::Act;
using test::Click;
using test::kDown;
using test::kEnter;
using test::kEsc;
using test::Key;
using test::kLeft;
using test::kRight;
using test::kUp;
using test::MenuApp;
using test::MenuLeft;
using test::Pixels;

// Feeds the pull-down menus a script of keys and clicks and checks what they draw, choose and
// leave behind. Open queues the acts in the fixture and calls OpenMenu, which works through them
// until a menu closes or a command runs. Meanwhile the fixture keeps copies of the screen in seen
// and, for the menu named by watchMenu, the highlighted item in highlights. watchMenu therefore
// has to be set before Open, and an act left in the queue shows that the menu closed before
// needing it. Many tests also compare the final screen with a copy taken before opening.
std::optional<Continuation> Open(MenuApp& f, int menu, std::vector<Act> acts) {
  f.acts.assign(acts.begin(), acts.end());
  return OpenMenu(f.app, menu);
}

struct HighlightCase {
  const char* name;
  int menu;
  std::vector<std::string> keys;
  std::vector<int> highlights;  // before each key
};

// Each list has one highlight for every key, the closing key included. Down in the first menu
// gives 1, 3, 5, 6 because items 2 and 4 are separators, and Up from item 1 wraps to 8. In Help,
// Up goes from 1 to 6 and then over separator 5 to 4.
TEST(OpenMenu, CursorKeysMoveTheHighlightOverSeparatorsAndRound) {
  const HighlightCase cases[] = {
      {"down skips separators", 1, {kDown, kDown, kDown, kEsc}, {1, 3, 5, 6}},
      {"up from New wraps to Exit", 1, {kUp, kEsc}, {1, 8}},
      {"down from Exit wraps to New", 1, {kUp, kDown, kEsc}, {1, 8, 1}},
      {"up and down in Move", 2, {kDown, kDown, kUp, kUp, kEsc}, {1, 2, 4, 2, 1}},
      {"up twice in Help", 4, {kUp, kUp, kEsc}, {1, 6, 4}},
      {"other extended key closes", 3, {std::string{'\0', 59}}, {1}},
      {"a letter that is no hot letter closes", 1, {"q"}, {1}},
  };
  for (const HighlightCase& c : cases) {
    MenuApp f;
    f.watchMenu = c.menu;
    const Pixels before = f.screen().Pixels();
    std::vector<Act> acts;
    for (const std::string& k : c.keys) acts.push_back(Key(k));
    const auto result = Open(f, c.menu, acts);
    EXPECT_FALSE(result.has_value()) << c.name;
    EXPECT_EQ(f.highlights, c.highlights) << c.name;
    EXPECT_TRUE(f.acts.empty()) << c.name;
    EXPECT_TRUE(f.screen().Pixels() == before) << c.name;
  }
}

TEST(OpenMenu, EachMenuDrawsItsPanelAndPutsTheScreenBack) {
  for (int m = 1; m <= 4; ++m) {
    MenuApp f;
    const Pixels before = f.screen().Pixels();
    Open(f, m, {Key(kEsc)});
    ASSERT_EQ(f.seen.size(), 1u);
    const Screen& s = f.seen[0];
    const int x0 = MenuLeft(m);
    // The panel grows by 16 pixels an item: 8 items give 232. Its frame runs from x0 - 1 to x0 +
    // 141 and from row 83 to yb + 1, so the four points tested below lie one pixel outside it, one
    // on each side.
    const int yb = 16 * f.ui.MenuItemCount[m] + 104;
    EXPECT_EQ(s.Pixel(x0 - 1, 83), 15) << m;
    EXPECT_EQ(s.Pixel(x0 + 141, yb + 1), 8) << m;
    // Just outside the panel nothing changed.
    for (const auto& [x, y] : {std::pair{x0 - 2, 100}, {x0 + 142, 100}, {x0 + 50, 82}, {x0 + 50, yb + 2}})
      EXPECT_EQ(s.Pixel(x, y), before[y * kScreenWidth + x]) << m << " at " << x << "," << y;
    for (int i = 1; i <= f.ui.MenuItemCount[m]; ++i) {
      const std::string& text = f.ui.MenuText[m][i];
      if (text == "-") {
        EXPECT_EQ(s.Pixel(x0 + 70, 16 * i + 86), 15) << m << "/" << i;
        continue;
      }
      // The hot letter is underlined in the item's colour (every Move item is grey before the
      // first move); the highlighted first row shows it inverted.
      const int colour = m == 2 ? 8 : 15;
      const int h = f.ui.MenuHotPos[m][i];
      // The highlight turns a colour into 15 minus itself, so 15 becomes 0 and grey 8 becomes 7.
      // Only row 1 is highlighted when a menu has just opened.
      EXPECT_EQ(s.Pixel(x0 + 8 * h + 14, 16 * i + 93), i == 1 ? 15 - colour : colour) << m << "/" << i;
    }
    EXPECT_TRUE(f.screen().Pixels() == before) << m;
  }
}

TEST(OpenMenu, ExitIsChosenByUpAndEnterOrByItsHotLetter) {
  const std::vector<std::vector<std::string>> ways = {{kUp, kEnter}, {"x"}, {"X"}, {test::AltKey(45)}};
  for (const auto& keys : ways) {
    MenuApp f;
    std::vector<Act> acts;
    for (const std::string& k : keys) acts.push_back(Key(k));
    // Exit's ProgramEnd has to pass through OpenMenu uncaught. One Up is enough to reach Exit
    // because the highlight wraps from item 1 to item 8.
    EXPECT_THROW(Open(f, 1, acts), ProgramEnd) << keys.front().size();
  }
}

TEST(OpenMenu, HotLettersChooseTheirItems) {
  {
    MenuApp f;
    EXPECT_EQ(Open(f, 1, {Key("n")}), Continuation::NewGame);
  }
  {
    MenuApp f;  // "Sound" by s, S and Alt+S alike
    for (const std::string& k : std::vector<std::string>{"s", "S", test::AltKey(31)}) {
      const std::int16_t was = f.ui.SoundOn;
      EXPECT_FALSE(Open(f, 3, {Key(k)}).has_value());
      EXPECT_EQ(f.ui.SoundOn, 1 - was);
    }
    EXPECT_FALSE(Open(f, 3, {Key("k")}).has_value());
    EXPECT_EQ(f.ui.Input, InputMode::Keyboard);
  }
  {
    MenuApp f;  // "Redo All" by d, "Undo All" by a
    f.PlayMoves(4);
    const GameState played = f.game;
    Open(f, 2, {Key("a")});
    EXPECT_EQ(f.game.NextIndex, f.game.PatternCount + 1);
    Open(f, 2, {Key("d")});
    EXPECT_EQ(f.game.NextIndex, played.NextIndex);
    EXPECT_EQ(f.game.Board, played.Board);
  }
}

TEST(OpenMenu, LeftAndRightMoveToTheNeighbouringMenu) {
  struct Case {
    int from;
    std::string key;
    int to;
  } const cases[] = {{2, kLeft, 1}, {1, kRight, 2}, {4, kLeft, 3}, {3, kRight, 4}};
  for (const Case& c : cases) {
    MenuApp f;
    // Watching the menu being moved to gives 0 while the first menu is open and 1 once the second
    // has opened.
    f.watchMenu = c.to;
    const Pixels before = f.screen().Pixels();
    EXPECT_FALSE(Open(f, c.from, {Key(c.key), Key(kEsc)}).has_value());
    // The first menu is gone before the next one opens, with its first item selected.
    EXPECT_EQ(f.highlights, (std::vector<int>{0, 1})) << c.from;
    ASSERT_EQ(f.seen.size(), 2u);
    // A point of the first panel that the second one does not cover.
    const int x = MenuLeft(c.from) + (c.to < c.from ? 130 : 10);
    EXPECT_EQ(f.seen[1].Pixel(x, 16 * 6 + 81), before[(16 * 6 + 81) * kScreenWidth + x]) << c.from;
    EXPECT_TRUE(f.screen().Pixels() == before) << c.from;
  }
}

TEST(OpenMenu, RightInHelpClosesAndLeftInTheFirstMenuShowsTheAboutBox) {
  {
    MenuApp f;
    const Pixels before = f.screen().Pixels();
    EXPECT_FALSE(Open(f, 4, {Key(kRight), Key(kEsc)}).has_value());
    EXPECT_EQ(f.seen.size(), 1u);
    EXPECT_EQ(f.acts.size(), 1u);  // nothing waited for more
    EXPECT_TRUE(f.screen().Pixels() == before);
  }
  {
    MenuApp f;
    const Pixels before = f.screen().Pixels();
    EXPECT_FALSE(Open(f, 1, {Key(kLeft), Key(kEnter)}).has_value());
    ASSERT_EQ(f.seen.size(), 2u);
    EXPECT_EQ(f.seen[1].Pixel(171, 141), 15);  // the About box's frame
    EXPECT_EQ(f.seen[1].Pixel(469, 339), 8);
    // Row 209 lies within the tall first panel but this point is left of the About box, so it
    // shows that the menu was taken off the screen before the box was drawn.
    EXPECT_EQ(f.seen[1].Pixel(MenuLeft(1) + 2, 16 * 8 + 81), before[(16 * 8 + 81) * kScreenWidth + MenuLeft(1) + 2]);
    EXPECT_TRUE(f.screen().Pixels() == before);
  }
}

// A game with two moves, one of them taken back: both Undo and Redo have work.
void UndoAndRedoWaiting(MenuApp& f) {
  f.PlayMoves(2);
  RulesView quiet;
  // Taken back directly, not through the menu, so NextIndex stands one move short of the last and
  // a choice can shift it either way.
  UndoMove(f.game, 0, quiet);
}

TEST(OpenMenu, AClickChoosesTheItemUnderItOrClosesTheMenu) {
  const int x0 = MenuLeft(2);
  struct Case {
    const char* name;
    // The rows for clicks start two pixels lower than the rows of text: y = 113 is in Redo's text
    // row but still chooses Undo, while 116 chooses Redo. x0 and x0 + 140 already count as
    // outside, although the frame is drawn just beyond them.
    int x, y;
    int moveChange;  // on NextIndex
  } const cases[] = {
      {"Undo row", x0 + 50, 16 * 1 + 88, -1},
      {"Redo row", x0 + 50, 16 * 2 + 84, +1},
      {"top two pixel rows of Redo count for Undo", x0 + 50, 16 * 2 + 81, -1},
      {"separator", x0 + 50, 16 * 3 + 86, 0},
      {"own title", 200, 70, 0},
      {"left of the panel", x0, 16 * 1 + 88, 0},
      {"right of the panel", x0 + 140, 16 * 1 + 88, 0},
      {"below the last item", x0 + 50, 16 * 6 + 84, 0},
      {"bar beyond the last menu", 460, 70, 0},
  };
  for (const Case& c : cases) {
    MenuApp f;
    UndoAndRedoWaiting(f);
    const std::int16_t next = f.game.NextIndex;
    const Pixels before = f.screen().Pixels();
    EXPECT_FALSE(Open(f, 2, {Click(c.x, c.y)}).has_value()) << c.name;
    EXPECT_EQ(f.game.NextIndex, next + c.moveChange) << c.name;
    EXPECT_EQ(f.platform.buttons, 0) << c.name;
    EXPECT_TRUE(f.acts.empty()) << c.name;
    // A choice redraws the board; with nothing chosen the screen is as it was.
    if (c.moveChange == 0) {
      EXPECT_TRUE(f.screen().Pixels() == before) << c.name;
    }
  }
}

TEST(OpenMenu, AClickOnAnotherTitleOpensThatMenu) {
  MenuApp f;
  f.watchMenu = 3;
  const Pixels before = f.screen().Pixels();
  EXPECT_FALSE(Open(f, 2, {Click(300, 70), Key(kDown), Key(kEsc)}).has_value());
  // 0 while Move is open, 1 when Options opens, and 3 after Down, which passes over separator 2.
  EXPECT_EQ(f.highlights, (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(f.screen().Pixels() == before);

  MenuApp g;  // the emblem: the About box
  EXPECT_FALSE(Open(g, 2, {Click(50, 70), Key("z")}).has_value());
  ASSERT_EQ(g.seen.size(), 2u);
  EXPECT_EQ(g.seen[1].Pixel(171, 141), 15);
  // The copy was taken from f, so this check relies on every new MenuApp starting with the same
  // picture.
  EXPECT_TRUE(g.screen().Pixels() == before);
}

TEST(OpenMenu, AKeyWithAButtonDownCountsAsAClick) {
  MenuApp f;
  UndoAndRedoWaiting(f);
  const std::int16_t next = f.game.NextIndex;
  f.platform.onStatus = [&](test::FakePlatform& p) {
    // The player holds the button on the Redo row while pressing Enter on the first item.
    if (!f.acts.empty() || p.keys.empty()) return;
    p.buttons = 1;
    p.x = MenuLeft(2) + 50;
    p.y = 16 * 2 + 88;
    f.platform.onStatus = nullptr;
  };
  Open(f, 2, {Key(kEnter)});
  // Enter alone would have chosen Undo and given next - 1; the click on Redo's row wins.
  EXPECT_EQ(f.game.NextIndex, next + 1);
}

// The colours of item i's text in menu m as the menu showed it when it opened.
std::set<int> ItemColours(MenuApp& f, int m, int i) {
  // Looks at the first screen recorded, so a test must not open another menu before the one it
  // asks about; at() throws if nothing was recorded.
  return test::CellColours(f.seen.at(0), i + 6, 12 * m, static_cast<int>(f.ui.MenuText[m][i].size()));
}

TEST(OpenMenu, MoveItemsAreGreyWhenTheyHaveNothingToDo) {
  // Each set holds text and background. plain fits a highlighted item as well, since inverting 15
  // on 0 gives 0 on 15; a grey item does look different under the highlight, 7 on 15 instead of 8
  // on 0.
  const std::set<int> plain{0, 15}, grey{0, 8}, greyHighlighted{7, 15};
  struct Case {
    const char* name;
    int moves, undone, enable;
    std::set<int> undo, redo, undoAll, redoAll;
  } const cases[] = {
      {"no move", 0, 0, 1, greyHighlighted, grey, grey, grey},
      {"moves made", 2, 0, 1, plain, grey, plain, grey},
      {"a move to redo", 2, 1, 1, plain, plain, plain, plain},
      {"all undone", 2, 2, 1, greyHighlighted, plain, grey, plain},
      {"undo and redo disabled", 2, 1, 0, greyHighlighted, grey, grey, grey},
  };
  for (const Case& c : cases) {
    MenuApp f;
    f.PlayMoves(c.moves);
    RulesView quiet;
    for (int k = 0; k < c.undone; ++k) UndoMove(f.game, 0, quiet);
    // In the disabled case there is a move to undo and one to redo, so the grey comes from the
    // preference alone.
    f.prefs.EnableUndoRedo = static_cast<std::int16_t>(c.enable);
    Open(f, 2, {Key(kEsc)});
    EXPECT_EQ(ItemColours(f, 2, 1), c.undo) << c.name;
    EXPECT_EQ(ItemColours(f, 2, 2), c.redo) << c.name;
    EXPECT_EQ(ItemColours(f, 2, 4), c.undoAll) << c.name;
    EXPECT_EQ(ItemColours(f, 2, 5), c.redoAll) << c.name;
  }
}

TEST(OpenMenu, OptionItemsCarryCheckMarksAndMouseIsGreyWithoutAMouse) {
  struct Case {
    const char* name;
    int sound;
    InputMode input;
    int noMouse;
    MarksShown showAll;
    bool soundMark, keyboardMark, mouseMark, showAllMark;
    bool mouseGrey;
  } const cases[] = {
      {"mouse mode, sound off", 0, InputMode::Mouse, 0, MarksShown::Off, false, false, true, false, false},
      {"keyboard mode, sound on, marks on", 1, InputMode::Keyboard, 0, MarksShown::On, true, true, false, true, false},
      {"no mouse", 0, InputMode::Keyboard, 1, MarksShown::Off, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    MenuApp f;
    f.ui.SoundOn = static_cast<std::int16_t>(c.sound);
    f.ui.Input = c.input;
    f.ui.NoMouse = static_cast<std::int16_t>(c.noMouse);
    f.game.ShowAllState = c.showAll;
    Open(f, 3, {Key(kEsc)});
    Open(f, 4, {Key(kEsc)});
    ASSERT_EQ(f.seen.size(), 2u);
    const Screen& options = f.seen[0];
    const Screen& help = f.seen[1];
    auto mark = [](const Screen& s, int m, int i) {
      // The first row is under the highlight: black on white.
      const bool lit = i == 1;
      const int on = lit ? 0 : 15, off = lit ? 15 : 0;
      // The mark stands two columns left of the item's text. Where there is none, the cell has to
      // be blank, not hold some other character.
      const bool tick = test::CellShowsGlyph(s, i + 6, 12 * m - 2, 251, on, off);
      if (!tick) {
        EXPECT_TRUE(test::CellShowsGlyph(s, i + 6, 12 * m - 2, ' ', on, off)) << m << "/" << i;
      }
      return tick;
    };
    EXPECT_EQ(mark(options, 3, 1), c.soundMark) << c.name;
    EXPECT_EQ(mark(options, 3, 5), c.keyboardMark) << c.name;
    EXPECT_EQ(mark(options, 3, 6), c.mouseMark) << c.name;
    EXPECT_EQ(mark(help, 4, 1), c.showAllMark) << c.name;
    // Item 6 of menu 3 is at text row 6 + 6 = 12 and column 12 * 3 = 36, and 5 is the length of
    // its text.
    EXPECT_EQ(test::CellColours(options, 12, 36, 5), (c.mouseGrey ? std::set<int>{0, 8} : std::set<int>{0, 15}))
        << c.name;
  }
}

}  // namespace
}  // namespace zen
