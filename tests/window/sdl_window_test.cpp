// The window: a picture only when the screen's colours changed, at most one a frame, shown
// by every poll, query and clock read; the layout at whole multiples; the idle waits. The
// waits' moments are tested exactly on a virtual clock with the backends' shared policy;
// here, what ends the window's own sleeps, and that they sleep, on any machine's load.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include "platform/pc_timer.h"
#include "platform/signals.h"
#include "support/sdl_fixture.h"
#include "waiting.h"
#include "window/scaling.h"
#include "window/sdl_video.h"

namespace zen {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);  // one display frame

// Processor time of the calling thread, in seconds.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Runs `wait` on this thread while `arrive` comes from another once this one sleeps in it.
// Returns false when the wait did not end on it: the other thread ends it after the limit.
bool EndedByWhatArrives(const std::function<void()>& wait, void (*arrive)()) {
  const pid_t self = gettid();
  std::atomic<bool> waiting{false};
  std::atomic<bool> ended{false};
  bool rescued = false;
  std::thread outside([&] {
    WaitFor([&] { return waiting.load() && Asleep(self); });
    arrive();
    if (!WaitFor([&] { return ended.load(); })) {
      rescued = true;
      PushText("!");
    }
  });
  waiting = true;
  wait();
  ended = true;
  outside.join();
  return !rescued;
}
class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeDummyPlatform(1);
    ASSERT_TRUE(platform_->HasDisplay()) << SDL_GetError();
    platform_->screen().SetGraphicsMode();
    platform_->AwaitFrame();
  }
  std::uint64_t Shown() const { return platform_->video().Presentations(); }
  void Resize(int w, int h) {
    SDL_SetWindowSize(platform_->video().window(), w, h);
    platform_->AwaitFrame();
  }
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(SdlWindow, APictureIsSentOnlyWhenTheColoursOnScreenChange) {
  Screen& screen = platform_->screen();
  struct Case {
    const char* what;
    void (*draw)(Screen&);
    int pictures;
  };
  const Case cases[] = {
      {"nothing drawn", [](Screen&) {}, 0},
      {"a pixel", [](Screen& s) { s.SetPixel(10, 10, 4); }, 1},
      {"the same pixel again", [](Screen& s) { s.SetPixel(10, 10, 4); }, 0},
      {"a box over black in black", [](Screen& s) { s.FillBox(100, 100, 300, 200, 0); }, 0},
      {"text reprinted with the same letters",
       [](Screen& s) {
         s.Locate(5, 5);
         s.Print("12:34");
       },
       1},
      {"and once more",
       [](Screen& s) {
         s.Locate(5, 5);
         s.Print("12:34");
       },
       0},
      {"the colour of a shown attribute", [](Screen& s) { s.SetPaletteEntry(4, 63); }, 1},
      {"the same palette set again", [](Screen& s) { s.SetPaletteEntry(4, 63); }, 0},
      {"the colour of an attribute nowhere on screen", [](Screen& s) { s.SetPaletteEntry(13, 5); }, 0},
      {"a clear", [](Screen& s) { s.Clear(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Shown();
    c.draw(screen);
    platform_->AwaitFrame();
    platform_->AwaitFrame();
    EXPECT_EQ(Shown() - before, static_cast<std::uint64_t>(c.pictures));
  }
  const auto before = Shown();
  Resize(900, 700);
  EXPECT_EQ(Shown() - before, 1u);
}

TEST_F(SdlWindow, EveryPollQueryAndClockReadShowsAChangeOnceAFrameIsDue) {
  struct Case {
    const char* what;
    void (*call)(SdlPlatform&);
  };
  const Case cases[] = {
      {"key poll", [](SdlPlatform& p) { (void)p.PollKey(); }},
      {"mouse query", [](SdlPlatform& p) { (void)p.MouseDriverStatus(); }},
      {"clock read", [](SdlPlatform& p) { (void)p.Clock(); }},
  };
  int colour = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Shown();
    platform_->screen().SetPixel(20, 20, colour++);
    // Within a frame of the last picture a call shows the change.
    Clock::time_point sent;
    ASSERT_TRUE(WaitFor([&] {
      sent = Clock::now();
      c.call(*platform_);
      return Shown() - before == 1;
    }));
    // A second change shows a frame after the first at the earliest: a call within that
    // frame leaves it (a machine too busy to make that call in time has nothing to see).
    platform_->screen().SetPixel(20, 20, colour++);
    c.call(*platform_);
    if (Clock::now() < sent + kFrame) {
      EXPECT_EQ(Shown() - before, 1u);
    }
    ASSERT_TRUE(WaitFor([&] {
      c.call(*platform_);
      return Shown() - before == 2;
    }));
    EXPECT_GE(Clock::now() - sent, kFrame);
  }
}

TEST_F(SdlWindow, ABusyLoopDrawingAllTheTimeShowsAtMostOnePictureAFrame) {
  const auto before = Shown();
  const auto start = Clock::now();
  int colour = 0;
  // Ten pictures span nine frames at least, however fast the loop goes.
  while (Shown() - before < 10 && Clock::now() - start < kGenerousLimit) {
    platform_->screen().FillBox(0, 0, 639, 479, colour = (colour + 1) % 16);
    (void)platform_->PollKey();
  }
  ASSERT_EQ(Shown() - before, 10u);
  EXPECT_GE(Clock::now() - start, 9 * kFrame);
}

// The colour of a window pixel as last shown (the dummy driver draws into the window surface).
SDL_Color WindowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_Color c{0, 0, 0, 0};
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
  const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
  return c;
}

TEST_F(SdlWindow, ThePictureIsTheLargestWholeMultipleCentredOnBlack) {
  Screen& screen = platform_->screen();
  screen.SetPaletteEntry(1, 63);               // pure red
  screen.SetPaletteEntry(3, 63 * 65536 + 21);  // blue with a little red
  screen.SetPixel(0, 0, 1);
  screen.SetPixel(639, 479, 3);
  SDL_Window* window = platform_->video().window();
  struct Case {
    int w, h;
    SDL_Rect picture;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},   {1000, 700, {180, 110, 640, 480}},  {1279, 959, {319, 239, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}}, {1920, 1080, {320, 60, 1280, 960}}, {2000, 1500, {40, 30, 1920, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Resize(c.w, c.h);
    const SDL_Rect p = platform_->video().PictureInWindow();
    EXPECT_EQ(p.x, c.picture.x);
    EXPECT_EQ(p.y, c.picture.y);
    EXPECT_EQ(p.w, c.picture.w);
    EXPECT_EQ(p.h, c.picture.h);
    const int s = c.picture.w / 640;
    struct Probe {
      int x, y;
      Uint8 r, g, b;
    };
    const Probe probes[] = {
        {p.x, p.y, 255, 0, 0},  // screen pixel (0, 0), every copy of it
        {p.x + s - 1, p.y + s - 1, 255, 0, 0},
        {p.x + s, p.y, 0, 0, 0},  // its neighbour
        {p.x + p.w - 1, p.y + p.h - 1, 85, 0, 255},
        {p.x + p.w - s, p.y + p.h - s, 85, 0, 255},
        {p.x - 1, p.y, 0, 0, 0},  // the bars
        {p.x + p.w, p.y + p.h - 1, 0, 0, 0},
    };
    for (const Probe& q : probes) {
      SCOPED_TRACE(testing::Message() << "at " << q.x << "," << q.y);
      const SDL_Color got = WindowPixel(window, q.x, q.y);
      EXPECT_EQ(got.r, q.r);
      EXPECT_EQ(got.g, q.g);
      EXPECT_EQ(got.b, q.b);
    }
  }
  // A later change is drawn at the same multiple.
  screen.SetPixel(1, 0, 1);
  platform_->AwaitFrame();
  const SDL_Rect p = platform_->video().PictureInWindow();
  EXPECT_EQ(WindowPixel(window, p.x + 3 * 1, p.y).r, 255);
  EXPECT_EQ(WindowPixel(window, p.x + 3 * 2 - 1, p.y + 2).r, 255);
  EXPECT_EQ(WindowPixel(window, p.x + 3 * 2, p.y).r, 0);
}

TEST_F(SdlWindow, TheWindowIsNeverSmallerThanTheScreen) {
  Resize(400, 300);
  int w = 0, h = 0;
  SDL_GetWindowSize(platform_->video().window(), &w, &h);
  EXPECT_GE(w, 640);
  EXPECT_GE(h, 480);
  const SDL_Rect p = platform_->video().PictureInWindow();
  EXPECT_EQ(p.w, 640);
  EXPECT_EQ(p.h, 480);
}

TEST_F(SdlWindow, FullScreenTakesTheLargestWholeMultipleOfTheDisplay) {
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  PushKeyDown(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
  platform_->AwaitFrame();
  ASSERT_TRUE(platform_->video().Fullscreen());
  const SDL_Rect p = platform_->video().PictureInWindow();
  const int s = FittingScale(display.w, display.h);
  EXPECT_EQ(p.w, 640 * s);
  EXPECT_EQ(p.h, 480 * s);
  EXPECT_EQ(p.x, (display.w - p.w) / 2);
  EXPECT_EQ(p.y, (display.h - p.h) / 2);
  PushKeyDown(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
  platform_->AwaitFrame();
  EXPECT_FALSE(platform_->video().Fullscreen());
  EXPECT_EQ(platform_->video().PictureInWindow().w, 640);
}

TEST_F(SdlWindow, IdleSleepsUntilTheMomentItNamesOrTheInputOrSignalThatComesFirst) {
  InstallCloseSignalHandlers();
  (void)platform_->TakeCloseRequest();
  (void)platform_->MouseDriverStatus();
  const double reading = platform_->Clock() + 0.3;
  const auto start = Clock::now();
  const double cpu = ThreadSeconds();
  // The window's own events (its showing, its exposure) may end a wait early, however late
  // a loaded machine lets them come: the loop idles again, as the game's do.
  for (int pass = 0; pass < 10 && platform_->Clock() < reading; ++pass) platform_->Idle(reading);
  EXPECT_GE(platform_->Clock(), reading);
  // Asleep, not spinning: a small share of the time on the processor (the dummy driver
  // looks at its events every few milliseconds).
  EXPECT_LT(ThreadSeconds() - cpu, 0.25 * std::chrono::duration<double>(Clock::now() - start).count());

  // With no moment named, only what comes from outside ends the wait.
  struct Case {
    const char* what;
    void (*arrive)();
  };
  const Case cases[] = {
      {"a key", [] { PushText("x"); }},
      {"a close signal", [] { raise(SIGTERM); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)platform_->MouseDriverStatus();
    EXPECT_TRUE(EndedByWhatArrives([this] { platform_->Idle(kNoChange); }, c.arrive));
  }
  EXPECT_EQ(platform_->PollKey(), "x");
  EXPECT_EQ(platform_->TakeCloseRequest(), CloseKind::SessionEnd);
}

TEST_F(SdlWindow, AnIdleWithAKeyWaitingEndsWithoutSleeping) {
  const long wakes = OwnWakes();
  for (int i = 0; i < 20; ++i) {
    PushText("x");
    platform_->Idle(kNoChange);
    EXPECT_EQ(platform_->PollKey(), "x");
  }
  EXPECT_LE(OwnWakes() - wakes, 2);
}

TEST_F(SdlWindow, IdleStillWaitsWhenInputAlreadySeenIsLeftWaiting) {
  // A loop that reads only the buttons (a key waits meanwhile), and one that does not take a
  // close request: each pass looks, then idles until its next tick, and must not spin.
  struct Case {
    const char* what;
    void (*arrive)();
  };
  const Case cases[] = {
      {"a key", [] { PushText("x"); }},
      {"a close request", PushCloseButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrive();
    (void)platform_->MouseDriverStatus();
    const auto start = Clock::now();
    const double cpu = ThreadSeconds();
    for (int i = 0; i < 5; ++i) {
      (void)platform_->MouseDriverStatus();
      platform_->Idle(platform_->Clock() + kTickSeconds);
    }
    // Asleep most of the time until the ticks: a spinning wait would be on the processor
    // all along.
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(ThreadSeconds() - cpu, 0.25 * wall) << wall << " s";
  }
}

TEST_F(SdlWindow, IdleUntilWaitsForItsReadingEvenWithAKeyWaiting) {
  PushText("x");
  platform_->PumpEvents();
  platform_->IdleUntil(platform_->Clock() + kTickSeconds);  // start on a tick
  const double first = platform_->Clock();
  platform_->IdleUntil(first + kTickSeconds);
  EXPECT_GE(platform_->Clock(), first + kTickSeconds - 1e-9);
  EXPECT_EQ(platform_->PollKey(), "x");  // still waiting for whoever reads keys
  // A new press ends the wait, long before its reading.
  const double reading = platform_->Clock() + 10.0;
  EXPECT_TRUE(EndedByWhatArrives([&] { platform_->IdleUntil(reading); }, [] { PushText("y"); }));
  EXPECT_LT(platform_->Clock(), reading);
}

TEST(SdlWindowOpening, ScaleIsLoweredToWhatTheDesktopHolds) {
  const SDL_Rect fullHd{0, 0, 1920, 1080};
  const SDL_Rect uhd{0, 0, 3840, 2160};
  struct Case {
    int asked;
    std::optional<SDL_Rect> usable;
    int expected;
  };
  const Case cases[] = {
      {0, fullHd, 2}, {1, fullHd, 1}, {2, fullHd, 2}, {3, fullHd, 2},       {16, fullHd, 2},
      {0, uhd, 4},    {5, uhd, 4},    {3, uhd, 3},    {3, std::nullopt, 3}, {0, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked << (c.usable ? " on a desktop" : " without one"));
    EXPECT_EQ(OpeningScale(c.asked, c.usable), c.expected);
  }
  // The dummy desktop is 1024x768: --scale 2 opens at 1 and says so once.
  testing::internal::CaptureStderr();
  auto platform = MakeDummyPlatform(2);
  const std::string said = testing::internal::GetCapturedStderr();
  int w = 0, h = 0;
  SDL_GetWindowSize(platform->video().window(), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(said, "zendrilo: --scale 2 does not fit the desktop; using 1\n");
}

TEST(SdlWindowOpening, ASmallDesktopOpensAFilledWindowUnlessTheCommandLineOrThePlayerSaidOtherwise) {
  auto options = [](int scale, bool fit) {
    SdlOptions o;
    o.scale = scale;
    o.fit = fit;
    return o;
  };
  const SDL_Rect small{0, 0, 1600, 900};
  const SDL_Rect laptop{0, 0, 1366, 768};
  const SDL_Rect fullHd{0, 0, 1920, 1080};
  const SDL_Rect wide{0, 0, 2560, 1440};
  struct Case {
    const char* what;
    SdlOptions options;
    std::optional<bool> kept;
    std::optional<SDL_Rect> usable;
    WindowOpening expected;
  };
  const Case cases[] = {
      {"1600x900 wastes most of itself at 1x", options(0, false), std::nullopt, small, {1136, 852, true}},
      {"so does 1366x768", options(0, false), std::nullopt, laptop, {960, 720, true}},
      {"1920x1080 holds 2x", options(0, false), std::nullopt, fullHd, {1280, 960, false}},
      {"2560x1440 leaves a third unused at 2x, no more", options(0, false), std::nullopt, wide, {1280, 960, false}},
      {"--scale 1 forces the multiple", options(1, false), std::nullopt, small, {640, 480, false}},
      {"--scale 1 over a kept fill", options(1, false), true, small, {640, 480, false}},
      {"--scale fit on a large desktop", options(0, true), std::nullopt, fullHd, {1376, 1032, true}},
      {"--scale fit over a kept multiple", options(0, true), false, small, {1136, 852, true}},
      {"a kept multiple on a small desktop", options(0, false), false, small, {640, 480, false}},
      {"a kept fill on a large desktop", options(0, false), true, fullHd, {1376, 1032, true}},
      {"no desktop known", options(0, false), std::nullopt, std::nullopt, {640, 480, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowOpening got = OpeningWindow(c.options, c.kept, c.usable);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.fit, c.expected.fit);
  }
}

TEST(SdlWindowOpening, FitFillsTheWindowAtAFractionalScale) {
  SdlOptions options;
  options.scale = 1;
  options.fit = true;
  const auto platform = MakeDummyPlatform(options);
  ASSERT_TRUE(platform->HasDisplay());
  SDL_SetWindowSize(platform->video().window(), 1000, 700);
  platform->AwaitFrame();
  const SDL_Rect p = platform->video().PictureInWindow();
  EXPECT_EQ(p.x, 33);  // 1000 x 750 would not fit: 933 x 700
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.w, 933);
  EXPECT_EQ(p.h, 700);
}

}  // namespace
}  // namespace zen
