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

// The colour of a window pixel as last shown (the dummy driver draws into the window surface).
SDL_Color WindowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_Color c{0, 0, 0, 0};
  if (surface == nullptr || x >= surface->w || y >= surface->h) return c;
  SDL_LockSurface(surface);
  const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  SDL_UnlockSurface(surface);
  SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
  return c;
}

TEST_F(SdlWindow, ShowsThePaletteColoursInsideTheBlackBars) {
  SDL_Window* window = platform_->video().window();
  SDL_SetWindowSize(window, 1000, 480);  // bars of 180 pixels left and right
  platform_->PumpEvents();
  Screen& screen = platform_->screen();
  screen.SetPaletteEntry(1, 63);                // pure red
  screen.SetPaletteEntry(2, 32 * 256);          // half green
  screen.SetPaletteEntry(3, 63 * 65536 + 21);   // blue with a little red
  screen.SetPixel(0, 0, 1);
  screen.SetPixel(5, 7, 2);
  screen.SetPixel(639, 479, 3);
  platform_->Present();

  struct Case {
    int x, y;
    Uint8 r, g, b;
  };
  const Case cases[] = {
      {180, 0, 255, 0, 0}, {185, 7, 0, 130, 0}, {819, 479, 85, 0, 255},
      {179, 0, 0, 0, 0},   {820, 479, 0, 0, 0}, {186, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const SDL_Color got = WindowPixel(window, c.x, c.y);
    EXPECT_EQ(got.r, c.r);
    EXPECT_EQ(got.g, c.g);
    EXPECT_EQ(got.b, c.b);
  }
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
