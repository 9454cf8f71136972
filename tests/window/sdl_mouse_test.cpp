// The mouse driver of the window: show/hide count, ranges, buttons and window-to-screen mapping.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "backend/mouse_pointer.h"
#include "support/sdl_fixture.h"
#include "window/sdl_video.h"

namespace zen {
namespace {

// Tests the mouse in layers, from plain state and arithmetic up to real SDL events. MousePointer
// holds visibility, position and ranges; visibility is on or off, so repeated hides do not add up.
// The letterbox functions place the 640x480 screen inside a window and convert points both ways.
// The SdlMouse tests join the two: a pushed event carries window coordinates, and a status query
// returns them as screen pixels held within the ranges. Those tests call MouseDriverReset before
// they push events.
TEST(MousePointer, IsAPlainSwitchThatResetHides) {
  MousePointer p;
  p.Reset();
  EXPECT_FALSE(p.Visible());
  p.Show();
  EXPECT_TRUE(p.Visible());
  // However often it was hidden (a pass of keyboard mode hides once more), one show brings it back.
  for (int i = 0; i < 500; ++i) p.Hide();
  EXPECT_FALSE(p.Visible());
  p.Show();
  EXPECT_TRUE(p.Visible());
  p.Reset();
  EXPECT_FALSE(p.Visible());
}

TEST(MousePointer, RangesClampThePointer) {
  MousePointer p;
  p.Reset();
  // Reset puts the pointer in the middle of the 640x480 screen.
  EXPECT_EQ(p.x(), 320);
  EXPECT_EQ(p.y(), 240);
  p.SetPosition(639, 479);
  EXPECT_EQ(p.x(), 639);
  EXPECT_EQ(p.y(), 479);
  // Each axis is clamped by itself: -5 becomes 0 and 900 becomes 479.
  p.SetPosition(-5, 900);
  EXPECT_EQ(p.x(), 0);
  EXPECT_EQ(p.y(), 479);

  p.SetHorizontalRange(200, 100);  // bounds in either order
  p.SetVerticalRange(50, 60);
  EXPECT_EQ(p.x(), 100);  // pulled into the new ranges at once
  EXPECT_EQ(p.y(), 60);
  p.SetPosition(500, 0);
  EXPECT_EQ(p.x(), 200);
  EXPECT_EQ(p.y(), 50);
  p.SetPosition(150, 55);
  EXPECT_EQ(p.x(), 150);
  EXPECT_EQ(p.y(), 55);
}

// The scale is the smaller of w/640 and h/480 and may be fractional. For 1920x1080 that is
// 1080/480 = 2.25, so the picture is 1440 wide and (1920 - 1440) / 2 = 240 is left on each side.
TEST(Letterbox, PictureKeepsItsShapeAndIsCentred) {
  struct Case {
    int w, h;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},   {1280, 960, {0, 0, 1280, 960}},     {1000, 480, {180, 0, 640, 480}},
      {640, 960, {0, 240, 640, 480}}, {1920, 1080, {240, 0, 1440, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const SDL_Rect r = LetterboxRect(c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

// Take off the picture's corner, divide by the scale and round down: x 242 gives 2 / 2.25, pixel
// 0, and x 243 gives 3 / 2.25, pixel 1. Points in the bars are held to the nearest edge, so x 100
// gives 0 and x 1900 gives 639.
TEST(Letterbox, WindowPointsMapToScreenPixels) {
  const SDL_Rect picture{240, 0, 1440, 1080};  // 1920x1080 full screen, scale 2.25
  struct Case {
    SDL_Point window, screen;
  };
  const Case cases[] = {
      {{240, 0}, {0, 0}},         {{1679, 1079}, {639, 479}}, {{960, 540}, {320, 240}}, {{100, 500}, {0, 222}},
      {{1900, 2000}, {639, 479}}, {{242, 2}, {0, 0}},         {{243, 3}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
    const SDL_Point s = WindowToScreen(c.window, picture);
    EXPECT_EQ(s.x, c.screen.x);
    EXPECT_EQ(s.y, c.screen.y);
  }
}

TEST(Letterbox, AScreenPixelGoesToTheMiddleOfItsPatchAndMapsBack) {
  // The scales are 2.25, 1 and 1.775; the last also has an offset on both axes.
  for (const SDL_Rect picture : {SDL_Rect{240, 0, 1440, 1080}, SDL_Rect{0, 0, 640, 480}, SDL_Rect{8, 6, 1136, 852}}) {
    for (const SDL_Point screen : {SDL_Point{0, 0}, SDL_Point{639, 479}, SDL_Point{320, 240}, SDL_Point{1, 478}}) {
      SCOPED_TRACE(testing::Message() << picture.w << ": " << screen.x << "," << screen.y);
      const SDL_Point window = ScreenToWindow(screen, picture);
      // Rounding down could turn a point at the edge of a patch into the neighbouring pixel; the
      // middle leaves room on both sides.
      const SDL_Point back = WindowToScreen(window, picture);
      EXPECT_EQ(back.x, screen.x);
      EXPECT_EQ(back.y, screen.y);
    }
  }
  // The patch is 2.25 wide, so its middle is 240 + 1.125, rounded down to 241.
  EXPECT_EQ(ScreenToWindow({0, 0}, SDL_Rect{240, 0, 1440, 1080}).x, 241);  // of window pixels 240..242
}

// Both axes must fit, so the smaller whole quotient wins: 1920x1032 holds three screens across but
// two down, giving 2. One line less than 960 drops 1280x959 to 1.
TEST(Letterbox, DefaultScaleIsTheLargestWholeMultipleThatFits) {
  EXPECT_EQ(FittingScale(1920, 1032), 2);
  EXPECT_EQ(FittingScale(2560, 1392), 2);
  EXPECT_EQ(FittingScale(3840, 2112), 4);
  EXPECT_EQ(FittingScale(1280, 959), 1);
  EXPECT_EQ(FittingScale(800, 400), 1);  // never below 1
}

// Opens the window at twice the screen, so a screen pixel covers 2x2 window pixels and a mix-up of
// the two coordinate systems shows in the results.
class SdlMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeDummyPlatform(1);
    ASSERT_TRUE(platform_->HasDisplay()) << SDL_GetError();
    // Larger than the dummy desktop allows at opening: twice the screen.
    SDL_SetWindowSize(platform_->video().window(), 1280, 960);
    // Lets the platform take in the resize before a test maps any point.
    platform_->PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform_->video().window(), &w, &h);
    // The expected positions below rest on this exact size, so a host that refuses it stops the
    // test here.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 960);
  }
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlMouse, ResetReportsADriverWithThreeButtonsAndAHiddenPointer) {
  const MouseResetResult r = platform_->MouseDriverReset();
  EXPECT_NE(r.ax, 0);
  EXPECT_EQ(r.bx, 3);
  // SDL_QUERY reads the cursor state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform_->MouseDriverShow();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  platform_->MouseDriverHide();
  // A second hide must not call for a second show.
  platform_->MouseDriverHide();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  platform_->MouseDriverShow();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlMouse, HostPointerMapsToScreenPixelsInAScaledWindow) {
  platform_->MouseDriverReset();
  // Odd coordinates check the rounding: 641 / 2 gives 320 and 479 / 2 gives 239.
  PushMotion(641, 479);
  MouseReading m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.x, 320);
  EXPECT_EQ(m.y, 239);
  PushMotion(1279, 959);
  m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, 479);

  // Widen the window: black bars of 320 window pixels each side, picture 1280x960.
  SDL_SetWindowSize(platform_->video().window(), 1920, 960);
  platform_->PumpEvents();
  // The picture's left edge now lies at window x 320, which must read as screen x 0.
  PushMotion(320, 0);
  m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 0);
  PushMotion(1599, 959);
  m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, 479);
  PushMotion(100, 480);  // in the left bar
  m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 240);
}

// Left is 1, right 2 and middle 4, so left with right reads 3 and right with middle 6. SDL numbers
// the middle button before the right one, so its order cannot be used as it is.
TEST_F(SdlMouse, ButtonMaskHasLeftRightMiddleBits) {
  platform_->MouseDriverReset();
  EXPECT_EQ(platform_->MouseDriverStatus().buttons, 0);
  PushButton(SDL_BUTTON_LEFT, true, 10, 10);
  PushButton(SDL_BUTTON_RIGHT, true, 10, 10);
  EXPECT_EQ(platform_->MouseDriverStatus().buttons, 3);
  PushButton(SDL_BUTTON_LEFT, false, 10, 10);
  PushButton(SDL_BUTTON_MIDDLE, true, 10, 10);
  EXPECT_EQ(platform_->MouseDriverStatus().buttons, 6);
  PushButton(SDL_BUTTON_RIGHT, false, 10, 10);
  PushButton(SDL_BUTTON_MIDDLE, false, 600, 400);
  const MouseReading m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.buttons, 0);
  EXPECT_EQ(m.x, 300);  // a button event moves the pointer too
  EXPECT_EQ(m.y, 200);
}

// A press already released by the time of the query is still reported once, and then it is gone.
// Two taps between queries merge into one.
TEST_F(SdlMouse, APressAndReleaseBetweenTwoQueriesIsOneClick) {
  platform_->MouseDriverReset();
  struct Case {
    const char* what;
    std::vector<std::pair<Uint8, bool>> events;  // button, down
    // Button masks expected from successive queries, made after all the row's events are in.
    std::vector<int> readings;
  };
  const Case cases[] = {
      {"a tap", {{SDL_BUTTON_LEFT, true}, {SDL_BUTTON_LEFT, false}}, {1, 0, 0}},
      {"a right tap", {{SDL_BUTTON_RIGHT, true}, {SDL_BUTTON_RIGHT, false}}, {2, 0}},
      {"a double tap",
       {{SDL_BUTTON_LEFT, true}, {SDL_BUTTON_LEFT, false}, {SDL_BUTTON_LEFT, true}, {SDL_BUTTON_LEFT, false}},
       {1, 0}},
      {"a press held", {{SDL_BUTTON_LEFT, true}}, {1, 1}},
      {"its release", {{SDL_BUTTON_LEFT, false}}, {0, 0}},
      {"left held, middle tapped",
       {{SDL_BUTTON_LEFT, true}, {SDL_BUTTON_MIDDLE, true}, {SDL_BUTTON_MIDDLE, false}},
       {5, 1}},
  };
  // The rows share one platform and their order matters: "its release" lets go of the button that
  // "a press held" left down. In the last row the held left button and the tapped middle one read
  // 1 + 4 = 5, then 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [button, down] : c.events) PushButton(button, down, 100, 100);
    for (const int expected : c.readings) EXPECT_EQ(platform_->MouseDriverStatus().buttons, expected);
  }
}

// Ranges are in screen pixels and apply after the mapping: window y 900 is screen y 450, held to
// 50, and x 0 is raised to 100.
TEST_F(SdlMouse, RangesHoldTheHostPointer) {
  platform_->MouseDriverReset();
  platform_->MouseDriverSetHorizontalRange(100, 200);
  platform_->MouseDriverSetVerticalRange(0, 50);
  PushMotion(0, 900);
  const MouseReading m = platform_->MouseDriverStatus();
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.y, 50);
}

}  // namespace
}  // namespace zen
