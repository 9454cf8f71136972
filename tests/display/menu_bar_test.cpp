// The menu bar titles and the menu under a click column.
#include <gtest/gtest.h>

#include "display/menu_bar.h"
#include "support/display_fixture.h"

namespace zen::test {
namespace {

class MenuBar : public DisplayTest {
 protected:
  MenuBar() {
    ui.MenuText[1][0] = "Zendrilo";
    ui.MenuText[2][0] = "Move";
    ui.MenuText[3][0] = "Options";
    ui.MenuText[4][0] = "Help";
  }
};

TEST_F(MenuBar, TitlesAtRowFiveWithFirstLetterUnderlined) {
  screen.SetColour(15);
  DrawMenuBar(app);
  for (int a = 1; a <= 4; ++a) {
    const std::string& title = ui.MenuText[a][0];
    EXPECT_EQ(ReadText(screen, 5, 12 * a, static_cast<int>(title.size()), 77), title);
    // The line is drawn after the title, so the title's blank glyph rows do not hide it.
    for (int x = 96 * a - 9; x <= 96 * a - 2; ++x) EXPECT_EQ(screen.Pixel(x, 77), 15) << a << " " << x;
    EXPECT_EQ(screen.Pixel(96 * a - 10, 77), 0) << a;
    EXPECT_EQ(screen.Pixel(96 * a - 5, 76), 0) << a;
    EXPECT_EQ(screen.Pixel(96 * a - 5, 78), 0) << a;
  }
  EXPECT_EQ(ReadText(screen, 5, 11, 1, 77), " ");
}

TEST(MenuUnderX, ClickRangesOfTheTitlesAndTheEmblem) {
  struct Case {
    int x, menu;
  };
  const Case cases[] = {{41, 0},  {65, 0},  {66, 1},  {161, 1}, {162, 2}, {257, 2},  {258, 3},
                        {353, 3}, {354, 4}, {449, 4}, {450, 5}, {469, 5}, {-31, -1}, {-30, 0}};
  for (const Case& c : cases) EXPECT_EQ(MenuUnderX(c.x), c.menu) << c.x;
}

}  // namespace
}  // namespace zen::test
