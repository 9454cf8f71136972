// The window: pictures shown only when something changed, and the idle wait.
#include <gtest/gtest.h>

#include <chrono>

#include "sdl_fixture.h"

namespace zen {
namespace {

using Clock = std::chrono::steady_clock;

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeDummyPlatform(1);
    ASSERT_TRUE(platform_->HasDisplay()) << SDL_GetError();
    platform_->screen().SetGraphicsMode();
    platform_->PumpEvents();  // the window's own first events ask for a picture too
    platform_->Present();
  }
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlWindow, PresentsOnlyWhenTheScreenOrTheWindowChanged) {
  SdlVideo& video = platform_->video();
  const auto shown = video.Presentations();
  platform_->Present();
  platform_->Idle();
  EXPECT_EQ(video.Presentations(), shown);

  platform_->screen().SetPixel(10, 10, 4);
  platform_->Present();
  EXPECT_EQ(video.Presentations(), shown + 1);
  platform_->Present();
  EXPECT_EQ(video.Presentations(), shown + 1);

  platform_->screen().SetPaletteEntry(4, 63);
  platform_->Idle();
  EXPECT_EQ(video.Presentations(), shown + 2);

  SDL_SetWindowSize(video.window(), 900, 700);
  platform_->Idle();
  EXPECT_EQ(video.Presentations(), shown + 3);
}

TEST_F(SdlWindow, IdleSleepsUntilTheNextTick) {
  platform_->Idle();  // start on a tick
  const auto start = Clock::now();
  for (int i = 0; i < 10; ++i) platform_->Idle();
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(took, 9 / 18.2 - 0.02);  // it waited rather than spun
  EXPECT_LT(took, 2.0);
}

TEST_F(SdlWindow, IdleEndsWhenAKeyArrives) {
  const auto start = Clock::now();
  for (int i = 0; i < 20; ++i) {
    PushText("x");
    platform_->Idle();
    EXPECT_EQ(platform_->PollKey(), "x");
  }
  // Waiting out the ticks would take about half a second.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.25);
}

}  // namespace
}  // namespace zen
