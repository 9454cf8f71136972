// The real game in the window (dummy driver) closed from wherever it waits: the window's
// close button and the close signals end it through Exit within half a second. The player
// acts once the screen shows the game where the test means and the game has waited there,
// so a slow machine only makes the run longer. (That no wait spins is the window's own
// tests' and the X tests' to show: here the game's waits are cut short for the player.)
#include <gtest/gtest.h>
#include <signal.h>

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

// One thing the player does once `ready` holds and the game has waited since the step
// before: asked at every poll, on the game's own thread.
struct Step {
  std::function<bool(App&)> ready;
  std::function<void()> act;
};

struct StillRunning {};
struct NeverReady {};

// The window backend whose polls carry out the player's steps.
class Player : public PolledPlatform {
 public:
  Player(std::vector<Step> steps, App*& app) : PolledPlatform(SdlOptions{1}), steps_(std::move(steps)), app_(app) {
    onPoll = [this] { Act(); };
  }

  std::size_t taken = 0;
  Clock::time_point lastActed = Clock::now();
  long waits = 0;

 private:
  // Until the close request the game wakes every few milliseconds, so that the player looks
  // at it inside its polls; after it, the game's waits are its own again.
  void WaitForEvent(double ms) override {
    ++waits;
    SdlPlatform::WaitForEvent(taken == steps_.size() ? std::min(ms, 5100.0) : std::min(ms, 5.0));
  }

  void Act() {
    const auto now = Clock::now();
    if (taken == steps_.size()) {
      // A close request the game did not take would leave it waiting for good.
      if (now > lastActed + std::chrono::seconds(5)) throw StillRunning();
      return;
    }
    const Step& step = steps_[taken];
    if (waits == waitsWhenActed_ || !step.ready(*app_)) {
      if (now > lastActed + std::chrono::seconds(20)) throw NeverReady();
      return;
    }
    ++taken;
    step.act();
    lastActed = Clock::now();
    waitsWhenActed_ = waits;
  }

  std::vector<Step> steps_;
  App*& app_;
  long waitsWhenActed_ = 0;
};

// A key as a desktop keyboard sends it: the press, then the text it types, if any (an X
// server types the letter of an Alt+letter too).
void Key(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE, const char* text = nullptr) {
  PushKeyDown(code, sym, mod);
  if (text != nullptr) PushText(text);
}

// Whether the screen's text row `row` holds `text` from column `col` (rows and columns from 1).
bool Shows(App& app, int row, int col, const std::string& text) { return ShowsText(app.screen, row, col, text); }

// Whether the text is anywhere on the screen.
bool ShowsAnywhere(App& app, const std::string& text) { return ScreenText(app.screen).find(text) != std::string::npos; }

TEST(SdlClose, TheCloseButtonAndTheSignalsEndTheGameFromWhereverItWaits) {
  UseDummyDrivers();
  InstallCloseSignalHandlers();
  const auto titlePrompt = [](App& a) { return Shows(a, 30, 20, "Click a mouse or press any key"); };
  const auto inTheGame = [](App& a) { return Shows(a, 23, 68, "Time"); };
  const Step enter{titlePrompt, [] { Key(SDL_SCANCODE_RETURN, SDLK_RETURN); }};
  const Step helpMenu{inTheGame, [] { Key(SDL_SCANCODE_H, SDLK_h, KMOD_LALT, "h"); }};
  // The Help menu is open: its item Auto Move, whose t is underlined, is on the screen.
  const auto helpMenuOpen = [](App& a) { return ShowsAnywhere(a, "o Move"); };
  struct Case {
    const char* where;
    std::vector<Step> steps;  // the last one is the close request
  } const cases[] = {
      {"the title prompt, close button", {{titlePrompt, PushCloseButton}}},
      {"the main loop, SIGTERM", {enter, {inTheGame, [] { raise(SIGTERM); }}}},
      {"an open menu, close button",
       {enter,
        {inTheGame, [] { Key(SDL_SCANCODE_P, SDLK_p, KMOD_LALT, "p"); }},
        {[](App& a) { return Shows(a, 9, 13, "pen..."); }, PushCloseButton}}},
      {"the About box, SIGHUP",
       {enter,
        {inTheGame, [] { Key(SDL_SCANCODE_A, SDLK_a, KMOD_LALT, "a"); }},
        {[](App& a) { return Shows(a, 11, 32, "Zendrilo DOS v1.082"); }, [] { raise(SIGHUP); }}}},
      {"a message box, close button",
       {enter,
        helpMenu,
        {helpMenuOpen, [] { Key(SDL_SCANCODE_S, SDLK_s, KMOD_NONE, "s"); }},
        {[](App& a) { return Shows(a, 14, 29, "No score was recorded."); }, PushCloseButton}}},
      {"Auto Move, SIGINT",
       {enter,
        helpMenu,
        {helpMenuOpen, [] { Key(SDL_SCANCODE_T, SDLK_t, KMOD_NONE, "t"); }},
        {[](App& a) { return a.game.AutoUsed == 1 && a.game.GameOver == 0; }, [] { raise(SIGINT); }}}},
  };
  const auto data = std::filesystem::temp_directory_path() / ("zen_sdl_close_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    App* appPointer = nullptr;
    Player platform(c.steps, appPointer);
    ASSERT_TRUE(platform.HasDisplay()) << SDL_GetError();
    FileSystem files(data, ZENDRILO_ASSETS);
    Random random;
    GameState game;
    Preferences prefs;
    InterfaceState ui;
    App app{platform, platform.screen(), files, random, game, prefs, ui};
    appPointer = &app;

    int status = -1;
    try {
      StartUp(app, 11);
      RunMainLoop(app, Continuation::NewGame);
    } catch (const ProgramEnd& end) {
      status = end.status;
    } catch (const StillRunning&) {
      ADD_FAILURE() << "still running 5 s after the close request";
    } catch (const NeverReady&) {
      ADD_FAILURE() << "step " << platform.taken + 1 << " never found the game where it should wait:\n"
                    << ScreenText(app.screen);
    }
    const auto end = Clock::now();

    EXPECT_EQ(status, 0);
    ASSERT_EQ(platform.taken, c.steps.size()) << "the game ended before the close request";
    EXPECT_LT(std::chrono::duration<double>(end - platform.lastActed).count(), 0.5);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zen
