// The pull-down menus: moving the highlight, hot letters, moving between menus, clicks,
// grey items, check marks, and the screen put back after every opening.
#include "input/menus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "rules/history.h"

namespace zen {
namespace {

using test::Act;
using test::Click;
using test::Key;
using test::kDown;
using test::kEnter;
using test::kEsc;
using test::kLeft;
using test::kRight;
using test::kUp;
using test::MenuApp;
using test::MenuLeft;
using test::Pixels;

std::optional<Continuation> Open(MenuApp& f, int menu, std::vector<Act> acts) {
  f.acts.assign(acts.begin(), acts.end());
  f.ui.MenuIndex = static_cast<std::int16_t>(menu);
  return OpenMenu(f.app);
}

struct HighlightCase {
  const char* name;
  int menu;
  std::vector<std::string> keys;
  std::vector<int> highlights;  // before each key
};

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
      EXPECT_EQ(s.Pixel(x0 + 8 * h + 14, 16 * i + 93), i == 1 ? 15 - colour : colour) << m << "/" << i;
    }
    EXPECT_TRUE(f.screen().Pixels() == before) << m;
  }
}

}  // namespace
}  // namespace zen
