// The About box: what it shows, what closes it, and the screen it puts back.
#include "dialogs/about_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "headless/screen_dump.h"
#include "support/menu_fixture.h"

namespace zen {
namespace {

using test::Act;
using test::Click;
using test::Key;
using test::MenuApp;
using test::Pixels;

int EmblemColour(int x, int y) { return (x + 2 * y) % 15 + 1; }

// Image slot 14 as a 32 x 32 picture whose every pixel is lit.
void LoadEmblem(MenuApp& f) {
  Screen scratch;
  scratch.SetGraphicsMode();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) scratch.SetPixel(x, y, EmblemColour(x, y));
  std::vector<Word> block;
  scratch.SaveBlock(0, 0, 31, 31, block);
  ASSERT_EQ(block.size(), static_cast<std::size_t>(kImageSlotWords));
  std::copy(block.begin(), block.end(), f.ui.Images.begin() + kImageSlotWords * 14);
}

std::vector<std::string> TextLines(const Screen& s) {
  std::vector<std::string> lines;
  std::istringstream in(ScreenText(s));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ShowWith(MenuApp& f, std::vector<Act> acts) {
  f.acts.assign(acts.begin(), acts.end());
  ShowAboutBox(f.app);
}

TEST(ShowAboutBox, ShowsTheProductLineCreditsEmblemsAndOkButton) {
  MenuApp f;
  LoadEmblem(f);
  ShowWith(f, {Key("x")});
  ASSERT_EQ(f.seen.size(), 1u);
  const Screen& s = f.seen[0];
  EXPECT_EQ(s.Pixel(170, 140), 15);
  EXPECT_EQ(s.Pixel(470, 340), 8);
  EXPECT_EQ(s.Pixel(172, 142), 0);
  // No text runs into the right-hand frame.
  for (int y = 142; y <= 338; ++y) {
    ASSERT_EQ(s.Pixel(469, y), 8) << y;
    ASSERT_EQ(s.Pixel(470, y), 8) << y;
  }
  // Both emblems lie on the black panel with nothing printed under them.
  for (int ex : {195, 418})
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        ASSERT_EQ(s.Pixel(ex + x, 165 + y), EmblemColour(x, y)) << ex << " " << x << "," << y;

  const auto lines = TextLines(s);
  ASSERT_EQ(lines.size(), 30u);
  auto cells = [&](int row, int col, int count) {
    // The dump holds UTF-8; the rows read here are plain ASCII up to the emblem.
    return lines[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(col - 1),
                                                           static_cast<std::size_t>(count));
  };
  EXPECT_EQ(cells(11, 32, 19), "Zendrilo DOS v1.082");
  for (const auto& [row, col] : {std::pair{12, 32}, {13, 35}, {15, 35}, {16, 35}, {17, 35}, {18, 35}}) {
    const std::string text = cells(row, col, 53 - col);
    EXPECT_NE(text[0], ' ') << "row " << row;
    EXPECT_EQ(text.find('#'), std::string::npos) << "row " << row << ": " << text;
  }
  EXPECT_EQ(cells(20, 40, 1), "K");  // the O is underlined as the hot letter

  const Control& ok = f.ui.ControlTable[0];
  EXPECT_EQ(ok.State, ControlState::Normal);
  EXPECT_EQ(ok.HotKey, 'O');
  EXPECT_EQ(ok.Left, 286);
  EXPECT_EQ(ok.Top, 298);
}

TEST(ShowAboutBox, AnyKeyOrAnyClickClosesItAndPutsTheScreenBack) {
  const Act closers[] = {Key("x"),      Key(test::kEsc), Key(test::kEnter), Key(test::AltKey(30)),
                         Click(10, 10), Click(300, 310)};
  for (const Act& a : closers) {
    MenuApp f;
    LoadEmblem(f);
    const Pixels before = f.screen().Pixels();
    ShowWith(f, {a});
    EXPECT_EQ(f.seen.size(), 1u);
    EXPECT_TRUE(f.platform.keys.empty());  // the closing key does not reach the game
    EXPECT_EQ(f.platform.buttons, 0);
    EXPECT_TRUE(f.screen().Pixels() == before) << a.key.size() << " " << a.x;
  }
}

TEST(ShowAboutBox, InputWaitingWhenItOpensDoesNotCloseIt) {
  MenuApp f;
  f.platform.keys = {"a", "\r"};
  f.platform.buttons = 1;  // the click that opened it is still held
  const Pixels before = f.screen().Pixels();
  ShowWith(f, {Key("z")});
  // One pass released the button, the next showed the box and got the closing key.
  EXPECT_EQ(f.seen.size(), 1u);
  EXPECT_EQ(f.seen[0].Pixel(170, 140), 15);
  EXPECT_TRUE(f.acts.empty());
  EXPECT_TRUE(f.screen().Pixels() == before);
}

}  // namespace
}  // namespace zen
