// The menus as a sheet beside the screen: every item in the menu's own words, greyed and
// checked exactly as the opened menu draws it, whatever the game's state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/menu_looks.h"
#include "commands/menus.h"
#include "rules/history.h"
#include "support/menu_fixture.h"

namespace zen {
namespace {

using test::kEsc;
using test::Key;
using test::MenuApp;

struct State {
  const char* name;
  int moves, undone, enableUndo, sound;
  InputMode input;
  int noMouse;
  MarksShown showAll;
};

// How the opened menu showed item i: grey (colour 8, or 7 under the highlight) and checked.
struct Drawn {
  bool grey;
  bool checked;
};

Drawn DrawnItem(const Screen& s, const MenuApp& f, int m, int i) {
  const std::set<int> colours = test::CellColours(s, i + 6, 12 * m, static_cast<int>(f.ui.MenuText[m][i].size()));
  const bool lit = i == 1;
  const bool checked = test::CellShowsGlyph(s, i + 6, 12 * m - 2, 251, lit ? 0 : 15, lit ? 15 : 0);
  return {colours.count(lit ? 7 : 8) > 0, checked};
}

TEST(MenuSheet, EveryItemIsGreyedAndCheckedAsTheOpenedMenuDrawsIt) {
  const State states[] = {
      {"a new deal", 0, 0, 1, 0, InputMode::Mouse, 0, MarksShown::Off},
      {"moves made, sound on", 2, 0, 1, 1, InputMode::Mouse, 0, MarksShown::Off},
      {"a move to redo, keyboard mode, marks shown", 2, 1, 1, 0, InputMode::Keyboard, 0, MarksShown::On},
      {"all undone", 2, 2, 1, 0, InputMode::Mouse, 0, MarksShown::Off},
      {"undo and redo off, no mouse", 2, 1, 0, 1, InputMode::Keyboard, 1, MarksShown::Off},
  };
  for (const State& st : states) {
    MenuApp f;
    f.PlayMoves(st.moves);
    RulesView quiet;
    for (int k = 0; k < st.undone; ++k) UndoMove(f.game, 0, quiet);
    f.prefs.EnableUndoRedo = static_cast<std::int16_t>(st.enableUndo);
    f.ui.SoundOn = static_cast<std::int16_t>(st.sound);
    f.ui.Input = st.input;
    f.ui.NoMouse = static_cast<std::int16_t>(st.noMouse);
    f.game.ShowAllState = st.showAll;

    const MenuSheet sheet = CurrentMenuSheet(f.app);
    ASSERT_EQ(sheet.size(), 4u) << st.name;
    int greys = 0, checks = 0;
    for (const MenuSheetMenu& menu : sheet) {
      const int m = menu.menu;
      EXPECT_EQ(menu.title, f.ui.MenuText[m][0]) << st.name;
      ASSERT_EQ(static_cast<int>(menu.items.size()), f.ui.MenuItemCount[m]) << st.name;
      f.seen.clear();
      f.acts.assign({Key(kEsc)});
      OpenMenu(f.app, m);
      ASSERT_EQ(f.seen.size(), 1u) << st.name;
      for (const MenuSheetItem& item : menu.items) {
        const int i = item.item;
        EXPECT_EQ(item.text, f.ui.MenuText[m][i]) << st.name;
        if (item.text == "-") continue;
        const Drawn drawn = DrawnItem(f.seen[0], f, m, i);
        EXPECT_EQ(item.grey, drawn.grey) << st.name << ": " << item.text;
        EXPECT_EQ(item.checked, drawn.checked) << st.name << ": " << item.text;
        greys += item.grey;
        checks += item.checked;
      }
    }
    // Every state shows something greyed or checked, so the comparison above means something.
    EXPECT_GT(greys + checks, 0) << st.name;
  }
}

}  // namespace
}  // namespace zen
