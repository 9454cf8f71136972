// The 3-D frame, the three kinds of control, their table entries and the hit test.
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;

int CountNonZero(const Screen& s) {
  int n = 0;
  for (auto p : s.Pixels()) n += p != 0;
  return n;
}

// A ring whose first corner is (x1, y1): light along y1 and x1, dark along y2 and x2,
// and of its corners only the first one light.
void ExpectRing(const Screen& s, int x1, int y1, int x2, int y2) {
  const int stepX = x2 > x1 ? 1 : -1;
  const int stepY = y2 > y1 ? 1 : -1;
  for (int x = x1; x != x2 + stepX; x += stepX) {
    EXPECT_EQ(s.Pixel(x, y1), x == x2 ? 8 : 15) << "edge y=" << y1 << " x=" << x;
    EXPECT_EQ(s.Pixel(x, y2), 8) << "edge y=" << y2 << " x=" << x;
  }
  for (int y = y1; y != y2 + stepY; y += stepY) {
    EXPECT_EQ(s.Pixel(x1, y), y == y2 ? 8 : 15) << "edge x=" << x1 << " y=" << y;
    EXPECT_EQ(s.Pixel(x2, y), 8) << "edge x=" << x2 << " y=" << y;
  }
}

int Perimeter(int x1, int y1, int x2, int y2) { return 2 * (std::abs(x2 - x1) + std::abs(y2 - y1)); }

TEST(DrawFrame, RaisedHasItsSecondRingOutside) {
  FakeApp f;
  DrawFrame(f.app, 171, 191, 469, 289);
  ExpectRing(f.screen(), 171, 191, 469, 289);
  ExpectRing(f.screen(), 170, 190, 470, 290);
  EXPECT_EQ(f.screen().Pixel(172, 192), 0);
  EXPECT_EQ(CountNonZero(f.screen()), Perimeter(171, 191, 469, 289) + Perimeter(170, 190, 470, 290));
}

TEST(DrawFrame, ReversedCornersGiveASunkenWellWithTheSecondRingInside) {
  FakeApp f;
  DrawFrame(f.app, 469, 289, 171, 191);
  ExpectRing(f.screen(), 469, 289, 171, 191);
  ExpectRing(f.screen(), 468, 288, 172, 192);
  EXPECT_EQ(f.screen().Pixel(170, 190), 0);
  EXPECT_EQ(CountNonZero(f.screen()), Perimeter(171, 191, 469, 289) + Perimeter(172, 192, 468, 288));
}

TEST(DrawControl, PushButtonRecordsItsHitBoxAndHotLetter) {
  FakeApp f;
  DrawControl(f.app, 0, ControlKind::PushButton, 17, 38, " OK ", ControlState::Normal, 2);
  const Control& c = f.ui.ControlTable[0];
  EXPECT_EQ(c.State, ControlState::Normal);
  EXPECT_EQ(c.Left, 286);
  EXPECT_EQ(c.Top, 250);
  EXPECT_EQ(c.Right, 336);
  EXPECT_EQ(c.Bottom, 275);
  EXPECT_EQ(c.HotPos, 2);
  EXPECT_EQ(c.HotKey, 'O');
  // The frame is a raised one round the hit box.
  ExpectRing(f.screen(), 286, 250, 336, 275);
  ExpectRing(f.screen(), 285, 249, 337, 276);
  // The O (column 39) is underlined from one pixel left of its cell.
  for (int x = 303; x <= 310; ++x) EXPECT_EQ(f.screen().Pixel(x, 269), 15) << x;
  EXPECT_EQ(f.screen().Colour(), 15);
}

TEST(DrawControl, RadioButtonDotComesAndGoes) {
  FakeApp f;
  DrawControl(f.app, 3, ControlKind::RadioButton, 13, 20, "Hex", ControlState::Selected, 1);
  const Control& c = f.ui.ControlTable[3];
  EXPECT_EQ(c.Left, 126);
  EXPECT_EQ(c.Top, 191);
  EXPECT_EQ(c.Right, 141);
  EXPECT_EQ(c.Bottom, 206);
  const Screen& s = f.screen();
  EXPECT_EQ(s.Pixel(134, 199), 15);  // the dot
  EXPECT_EQ(s.Pixel(135, 200), 15);
  EXPECT_EQ(s.Pixel(138, 199), 0);   // between dot and ring
  EXPECT_EQ(s.Pixel(140, 199), 15);  // the ring
  EXPECT_EQ(s.Pixel(128, 199), 15);

  DrawControl(f.app, 3, ControlKind::RadioButton, 13, 20, "Hex", ControlState::Normal, 1);
  EXPECT_EQ(c.State, ControlState::Normal);
  EXPECT_EQ(s.Pixel(134, 199), 0);
  EXPECT_EQ(s.Pixel(135, 200), 0);
  EXPECT_EQ(s.Pixel(140, 199), 15);
  EXPECT_EQ(s.Pixel(134, 193), 15);
}

TEST(DrawControl, CheckBoxCrossComesAndGoes) {
  FakeApp f;
  DrawControl(f.app, 5, ControlKind::CheckBox, 10, 30, "Sound", ControlState::Selected, 1);
  const Control& c = f.ui.ControlTable[5];
  EXPECT_EQ(c.Left, 207);
  EXPECT_EQ(c.Top, 144);
  EXPECT_EQ(c.Right, 220);
  EXPECT_EQ(c.Bottom, 157);
  const Screen& s = f.screen();
  for (int k = 0; k <= 13; ++k) {
    EXPECT_EQ(s.Pixel(207 + k, 144 + k), 15) << k;
    EXPECT_EQ(s.Pixel(207 + k, 157 - k), 15) << k;
    EXPECT_EQ(s.Pixel(207 + k, 144), 15) << k;
    EXPECT_EQ(s.Pixel(220, 144 + k), 15) << k;
  }

  DrawControl(f.app, 5, ControlKind::CheckBox, 10, 30, "Sound", ControlState::Normal, 1);
  for (int y = 145; y <= 156; ++y)
    for (int x = 208; x <= 219; ++x) EXPECT_EQ(s.Pixel(x, y), 0) << x << "," << y;
  for (int k = 0; k <= 13; ++k) {
    EXPECT_EQ(s.Pixel(207, 144 + k), 15) << k;
    EXPECT_EQ(s.Pixel(207 + k, 157), 15) << k;
  }
}

TEST(DrawControl, DisabledControlIsGreyButAButtonFrameIsNot) {
  FakeApp f;
  DrawControl(f.app, 1, ControlKind::PushButton, 20, 10, "Save", ControlState::Disabled, 1);
  const Screen& s = f.screen();
  EXPECT_EQ(f.ui.ControlTable[1].State, ControlState::Disabled);
  // Caption cells, underline included: grey only, and something was drawn.
  int drawn = 0;
  for (int y = 16 * 19; y < 16 * 20; ++y)
    for (int x = 8 * 9; x < 8 * 13; ++x) {
      const int p = s.Pixel(x, y);
      if (p != 0) {
        ++drawn;
        EXPECT_EQ(p, 8) << x << "," << y;
      }
    }
  EXPECT_GT(drawn, 0);
  for (int x = 71; x <= 78; ++x) EXPECT_EQ(s.Pixel(x, 317), 8) << x;  // the underline under S
  ExpectRing(s, 62, 298, 112, 323);
  EXPECT_EQ(s.Colour(), 15);

  DrawControl(f.app, 2, ControlKind::CheckBox, 22, 10, "Undo", ControlState::Disabled, 1);
  EXPECT_EQ(s.Pixel(8 * 10 - 33, 16 * 22 - 16), 8);  // the box outline
}

TEST(DrawControl, HotKeyAndHotPosRules) {
  FakeApp f;
  Control& c = f.ui.ControlTable[7];
  DrawControl(f.app, 7, ControlKind::CheckBox, 5, 30, "show all", ControlState::Normal, 6);
  EXPECT_EQ(c.HotPos, 6);
  EXPECT_EQ(c.HotKey, 'A');
  // hotPos 0: no hot letter, the earlier key stays.
  DrawControl(f.app, 7, ControlKind::CheckBox, 5, 30, "other", ControlState::Normal, 0);
  EXPECT_EQ(c.HotPos, 0);
  EXPECT_EQ(c.HotKey, 'A');
  // Empty caption: both stay.
  DrawControl(f.app, 7, ControlKind::CheckBox, 5, 30, "x1", ControlState::Normal, 2);
  EXPECT_EQ(c.HotKey, '1');
  DrawControl(f.app, 7, ControlKind::CheckBox, 5, 30, "", ControlState::Selected, 0);
  EXPECT_EQ(c.HotPos, 2);
  EXPECT_EQ(c.HotKey, '1');
  EXPECT_EQ(c.State, ControlState::Selected);
  // A hot position past the end of the caption reads nothing outside it.
  DrawControl(f.app, 7, ControlKind::CheckBox, 5, 30, "ab", ControlState::Normal, 5);
  EXPECT_EQ(c.HotKey, '1');
}

TEST(ControlAt, StrictlyInsideTheHitBoxOnly) {
  FakeApp f;
  DrawControl(f.app, 0, ControlKind::PushButton, 17, 38, " OK ", ControlState::Normal,
              2);  // 286 < x < 336, 250 < y < 275
  DrawControl(f.app, 1, ControlKind::RadioButton, 13, 20, "Hex", ControlState::Normal,
              1);  // 126 < x < 141, 191 < y < 206
  struct Case {
    int x, y, first, last, slot;
  } cases[] = {
      {287, 251, 0, 1, 0},  {335, 274, 0, 1, 0},  {300, 262, 1, 1, -1}, {286, 262, 0, 1, -1},
      {336, 262, 0, 1, -1}, {300, 250, 0, 1, -1}, {300, 275, 0, 1, -1}, {134, 199, 0, 1, 1},
      {127, 192, 0, 1, 1},  {140, 205, 0, 1, 1},  {126, 199, 0, 1, -1}, {141, 199, 0, 1, -1},
      {134, 191, 0, 1, -1}, {134, 206, 0, 1, -1}, {160, 199, 0, 1, -1},  // on the caption, not the circle
  };
  for (const Case& c : cases) EXPECT_EQ(ControlAt(f.app, c.x, c.y, c.first, c.last), c.slot) << c.x << "," << c.y;

  // Overlapping boxes: the lowest slot wins; a disabled control still hits.
  f.ui.ControlTable[4] = Control{ControlState::Disabled, 280, 240, 340, 280, 0, 0};
  EXPECT_EQ(ControlAt(f.app, 300, 260, 0, 4), 0);
  EXPECT_EQ(ControlAt(f.app, 300, 260, 1, 4), 4);
}

}  // namespace
}  // namespace zen
