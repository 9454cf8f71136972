// The message box: centring, what it leaves on the screen and in the input.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;
using test::FakePlatform;
using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// One step right changes the colour by 7 and one step down by 3, modulo 16, so a patch put back
// one pixel off in any direction no longer matches.
void FillPattern(Screen& s) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) s.SetPixel(x, y, (x * 7 + y * 3) % 16);
}

// True when the text row 14 of both screens, columns 26..53, is the same.
bool SameTextRow(const Screen& a, const Screen& b) {
  // Text cells are 8 by 16 pixels and counted from 1: row 14 is y 208..223, columns 26..53 are x
  // 200..423.
  for (int y = 16 * 13; y < 16 * 14; ++y)
    for (int x = 8 * 25; x < 8 * 53; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// The column is where the first character must land in the 28-column field that starts at 26: 26 +
// (28 - length) / 2, rounded down. "Error 5" has 7 characters, so 26 + 21 / 2 = 36; a text of 28
// or more starts at 26.
struct Centring {
  std::string text;
  int column;
} const kCentring[] = {
    {"You did it!", 34},
    {"No more moves.", 33},
    {"Error 5", 36},
    {"1234567890123456789012345678", 26},
    {"A text longer than the field.", 26},
};

TEST(ShowMessage, CentresTheTextOnItsField) {
  for (const Centring& c : kCentring) {
    FakeApp f;
    f.ui.MessageText = c.text;
    FakeApp expected;
    expected.screen().Locate(14, c.column);
    expected.screen().Print(c.text);
    // The picture is compared inside the wait, so without this flag a box that never waited would
    // pass unchecked.
    bool checked = false;
    f.platform.onIdle = [&](FakePlatform& p, int) {
      checked = true;
      EXPECT_TRUE(SameTextRow(f.screen(), expected.screen())) << c.text;
      p.keys.push_back("x");
    };
    ShowMessage(f.app);
    EXPECT_TRUE(checked);
    // The centring stays in MessageText as leading spaces: eight of them for column 34.
    EXPECT_EQ(f.ui.MessageText, std::string(static_cast<std::size_t>(c.column - 26), ' ') + c.text);
  }
}

TEST(ShowMessage, DrawsTheBoxAndRestoresTheScreenExactly) {
  FakeApp f;
  FillPattern(f.screen());
  // A copy taken before the box opens, to compare with once it has closed.
  const Pixels before = f.screen().Pixels();
  f.ui.MessageText = "Can't save.";
  f.platform.onIdle = [&](FakePlatform& p, int) {
    const Screen& s = f.screen();
    EXPECT_EQ(s.Pixel(170, 190), 15);  // outer ring on the box's edge
    EXPECT_EQ(s.Pixel(470, 290), 8);
    EXPECT_EQ(s.Pixel(200, 200), 0);  // filled inside
    EXPECT_EQ(s.Pixel(169, 190), before[190 * kScreenWidth + 169]);
    EXPECT_EQ(f.ui.ControlTable[0].Left, 286);
    EXPECT_EQ(f.ui.ControlTable[0].HotKey, 'O');
    p.keys.push_back("\r");
  };
  ShowMessage(f.app);
  EXPECT_TRUE(f.screen().Pixels() == before);
  EXPECT_GT(f.platform.hides, 0);
}

TEST(ShowMessage, AnswerKeyAndStaleKeysDoNotReachTheCaller) {
  FakeApp f;
  f.ui.MessageText = "You did it!";
  f.platform.keys = {"a"};  // typed before the box opened: must not answer it
  f.platform.onIdle = [&](FakePlatform& p, int n) {
    if (n == 1) p.keys = {"b", "c"};  // the answer, and one more key typed fast
  };
  ShowMessage(f.app);
  // A count of 0 would mean that the stale "a" had answered the box.
  EXPECT_EQ(f.platform.idleCount, 1);
  EXPECT_TRUE(f.platform.keys.empty());
}

TEST(ShowMessage, ClickAnywhereAnswersAndAHeldButtonKeepsTheCallerWaiting) {
  FakeApp f;
  f.ui.MessageText = "No more moves.";
  f.platform.x = 5, f.platform.y = 5;  // far from " OK "
  f.platform.onIdle = [&](FakePlatform& p, int n) {
    if (n == 1) p.buttons = 1;
    if (n == 6) p.buttons = 0;
  };
  ShowMessage(f.app);
  // The press at wait 1 is the answer, but the call may return only after the release at wait 6.
  EXPECT_EQ(f.platform.idleCount, 6);
  EXPECT_EQ(f.platform.buttons, 0);
}

TEST(ShowMessage, ButtonHeldAsTheBoxOpensDoesNotAnswerIt) {
  FakeApp f;
  f.ui.MessageText = "Better Solution.";
  f.platform.buttons = 2;
  f.platform.onIdle = [&](FakePlatform& p, int n) {
    if (n == 3) p.buttons = 0;  // released: the box is still open
    if (n == 5) p.keys.push_back(" ");
  };
  ShowMessage(f.app);
  // A count of 3 would mean that the release had answered the box.
  EXPECT_EQ(f.platform.idleCount, 5);
}

}  // namespace
}  // namespace zen
