// The real game in the window (dummy driver) closed from wherever it waits: the window's
// close button and the close signals end it through Exit within half a second, and the
// waiting before costs little processor time.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "frame/startup.h"
#include "headless/screen_dump.h"
#include "platform/signals.h"
#include "state/app.h"
#include "support/sdl_fixture.h"

namespace zen {
namespace {

using Clock = std::chrono::steady_clock;

// One thing the player does, this long after the one before; `ready` is asked just before
// (on the game's own thread, inside a poll) whether the game waits where the test means.
struct Step {
  int afterMs;
  std::function<void()> act;
  std::function<bool(App&)> ready;
};

struct StillRunning {};

// The window backend whose polls carry out the player's timetable.
class TimedPlayer : public SdlPlatform {
 public:
  TimedPlayer(std::vector<Step> steps, App*& app) : SdlPlatform(SdlOptions{1}), steps_(std::move(steps)), app_(app) {}

  std::string PollKey() override {
    Act();
    return SdlPlatform::PollKey();
  }
  MouseReading MouseDriverStatus() override {
    Act();
    return SdlPlatform::MouseDriverStatus();
  }

  bool allReady = true;
  std::size_t taken = 0;
  Clock::time_point lastActed = Clock::now();

 private:
  // The game sleeps until the player's next step at the latest, as if the player's input
  // woke it: the steps are taken inside its polls.
  void WaitForEvent(double ms) override {
    const auto next = lastActed + std::chrono::milliseconds(taken == steps_.size() ? 5100 : steps_[taken].afterMs);
    const double untilNext = std::chrono::duration<double, std::milli>(next - Clock::now()).count();
    SdlPlatform::WaitForEvent(std::clamp(untilNext, 0.0, ms));
  }

  void Act() {
    // A close request the game did not take would leave it waiting for good.
    if (taken == steps_.size() && Clock::now() > lastActed + std::chrono::seconds(5)) {
      throw StillRunning();
    }
    if (taken == steps_.size() || Clock::now() < lastActed + std::chrono::milliseconds(steps_[taken].afterMs)) return;
    const Step& step = steps_[taken++];
    if (step.ready && !step.ready(*app_)) allReady = false;
    step.act();
    lastActed = Clock::now();
  }

  std::vector<Step> steps_;
  App*& app_;
};

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// A key as a desktop keyboard sends it: the press, then the text it types, if any (an X
// server types the letter of an Alt+letter too).
void Key(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE, const char* text = nullptr) {
  PushKeyDown(code, sym, mod);
  if (text != nullptr) PushText(text);
}

// Whether the screen's text row `row` holds `text` from column `col` (rows and columns from 1).
bool Shows(App& app, int row, int col, const std::string& text) {
  const std::string all = ScreenText(app.screen);
  std::size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) at = all.find('\n', at) + 1;
  // Columns are characters: skip the UTF-8 continuation bytes of the dump's symbols.
  for (int c = 1; c < col && at < all.size(); ++c) {
    ++at;
    while (at < all.size() && (static_cast<unsigned char>(all[at]) & 0xc0) == 0x80) ++at;
  }
  return at < all.size() && all.compare(at, text.size(), text) == 0;
}

TEST(SdlClose, TheCloseButtonAndTheSignalsEndTheGameFromWhereverItWaits) {
  UseDummyDrivers();
  InstallCloseSignalHandlers();
  const Step enter{400, [] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN); }, {}};
  struct Case {
    const char* where;
    std::vector<Step> steps;  // the last one is the close request
  } const cases[] = {
      {"the title prompt, close button",
       {{600, PushCloseButton, [](App& a) { return Shows(a, 30, 20, "Click a mouse or press any key"); }}}},
      {"the main loop, SIGTERM",
       {enter, {500, [] { raise(SIGTERM); }, [](App& a) { return Shows(a, 23, 68, "Time"); }}}},
      {"an open menu, close button",
       {enter,
        {400, [] { Key(SDL_SCANCODE_P, SDLK_p, KMOD_LALT, "p"); }, {}},
        {400, PushCloseButton, [](App& a) { return Shows(a, 9, 13, "pen..."); }}}},
      {"the About box, SIGHUP",
       {enter,
        {400, [] { Key(SDL_SCANCODE_A, SDLK_a, KMOD_LALT, "a"); }, {}},
        {400, [] { raise(SIGHUP); }, [](App& a) { return Shows(a, 11, 32, "Zendrilo DOS v1.082"); }}}},
      {"a message box, close button",
       {enter,
        {400, [] { Key(SDL_SCANCODE_H, SDLK_h, KMOD_LALT, "h"); }, {}},
        {300, [] { Key(SDL_SCANCODE_S, SDLK_s, KMOD_NONE, "s"); }, {}},
        {400, PushCloseButton, [](App& a) { return Shows(a, 14, 29, "No score was recorded."); }}}},
      {"Auto Move, SIGINT",
       {enter,
        {400, [] { Key(SDL_SCANCODE_H, SDLK_h, KMOD_LALT, "h"); }, {}},
        {300, [] { Key(SDL_SCANCODE_T, SDLK_t, KMOD_NONE, "t"); }, {}},
        {1500, [] { raise(SIGINT); }, [](App& a) { return a.game.AutoUsed == 1 && a.game.GameOver == 0; }}}},
  };
  const auto data = std::filesystem::temp_directory_path() / ("zen_sdl_close_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    App* appPointer = nullptr;
    TimedPlayer platform(c.steps, appPointer);
    ASSERT_TRUE(platform.HasDisplay()) << SDL_GetError();
    FileSystem files(data, ZENDRILO_ASSETS);
    Random random;
    GameState game;
    Preferences prefs;
    InterfaceState ui;
    App app{platform, platform.screen(), files, random, game, prefs, ui};
    appPointer = &app;

    const auto start = Clock::now();
    const double cpuStart = ProcessSeconds();
    int status = -1;
    try {
      StartUp(app, 11);
      RunMainLoop(app, Continuation::NewGame);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const StillRunning&) {
      ADD_FAILURE() << "still running 5 s after the close request";
    }
    const auto end = Clock::now();
    const double cpu = ProcessSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(end - start).count();

    EXPECT_EQ(status, 0);
    ASSERT_EQ(platform.taken, c.steps.size()) << "the game ended before the close request";
    EXPECT_TRUE(platform.allReady) << "not waiting where the test meant";
    EXPECT_LT(std::chrono::duration<double>(end - platform.lastActed).count(), 0.5);
    // A spinning wait would take about a whole core.
    EXPECT_LT(cpu, 0.5 * wall) << cpu << " s of processor time in " << wall << " s";
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zen
