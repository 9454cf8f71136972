// The real game in the window played by a gamepad alone, SDL's virtual controller: a player
// whose steps are taken inside the game's polls, each once the step before has shown its effect.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/app.h"
#include "support/sdl_fixture.h"
#include "window/sdl_platform.h"

namespace zen {

// Thrown from the game's poll once the steps are all taken, or one of them did not come.
struct PadPlayOver {};

// Whether the screen's text row `row` holds `text` from column `col` (rows and columns from 1).
inline bool Shows(const App& app, int row, int col, const std::string& text) {
  return ShowsText(app.screen, row, col, text);
}

// The player with the pad: each step is taken inside the game's polls, on its own thread, once
// the step before has shown its effect.
class PadPlayer : public PolledPlatform {
 public:
  using Clock = std::chrono::steady_clock;

  struct Step {
    const char* what;
    std::function<bool(PadPlayer&, App&)> act;  // true once the step's input is all given
    std::function<bool(App&)> done;             // the step's effect, seen on the game
  };

  explicit PadPlayer(const SdlOptions& options) : PolledPlatform(options) {
    onPoll = [this] { Act(); };
  }

  void Play(std::vector<Step> steps, App& app) {
    steps_ = std::move(steps);
    app_ = &app;
  }

  // The pad's buttons and axes, as its driver reports them.
  void Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
  }
  void Detach() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0); }
  void Axis(SDL_GameControllerAxis a, double value) {
    SDL_JoystickSetVirtualAxis(pad_, a, static_cast<Sint16>(std::lround(std::clamp(value, -1.0, 1.0) * 32767)));
  }
  void Trigger(SDL_GameControllerAxis a, bool pulled) {
    SDL_JoystickSetVirtualAxis(pad_, a, pulled ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
  }

  // The waits the game made, counted while `counting`; otherwise each is cut to a few
  // milliseconds, so that the steps go on while the game waits for input alone.
  bool counting = false;
  int waits = 0;
  std::size_t taken = 0;
  const char* failedAt = nullptr;

 private:
  void WaitForEvent(double ms) override {
    ++allWaits_;
    if (counting) {
      ++waits;
      SdlPlatform::WaitForEvent(ms);
    } else {
      SdlPlatform::WaitForEvent(std::min(ms, 5.0));
    }
  }

  void Act() {
    if (app_ == nullptr || acting_) return;
    acting_ = true;
    if (taken == steps_.size()) throw PadPlayOver();
    if (Clock::now() > stepStarted_ + std::chrono::seconds(10)) {
      failedAt = steps_[taken].what;
      throw PadPlayOver();
    }
    Step& step = steps_[taken];
    if (!given_) {
      given_ = step.act(*this, *app_);
    } else if (doneAt_ || !step.done || step.done(*app_)) {
      // The next step only once the game has waited for input since: a dialog just drawn
      // throws away the keys that came before it.
      if (!doneAt_) {
        doneAt_ = allWaits_;
      } else if (allWaits_ > *doneAt_) {
        ++taken;
        given_ = false;
        doneAt_.reset();
        stepStarted_ = Clock::now();
      }
    }
    acting_ = false;
  }

  std::vector<Step> steps_;
  App* app_ = nullptr;
  SDL_Joystick* pad_ = nullptr;
  bool given_ = false;
  unsigned long allWaits_ = 0;
  std::optional<unsigned long> doneAt_;  // the waits when the step's effect was seen
  bool acting_ = false;
  Clock::time_point stepStarted_ = Clock::now();
};

// A button pressed at one poll and let go at the next, as a player's thumb does.
inline PadPlayer::Step Press(const char* what, SDL_GameControllerButton b, std::function<bool(App&)> done) {
  auto pressed = std::make_shared<bool>(false);
  return {what,
          [b, pressed](PadPlayer& p, App&) {
            p.Button(b, !*pressed);
            *pressed = !*pressed;
            return !*pressed;
          },
          std::move(done)};
}

}  // namespace zen
