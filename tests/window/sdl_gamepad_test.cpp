// The real game in the window (dummy driver) played with a gamepad alone, SDL's virtual
// controller: A passes the title, Start opens the first menu and B closes it, the stick takes
// the pointer to a legal cell and the right trigger places the tile there, X undoes and Y
// redoes it, the menus choose keyboard mode and the D-pad moves the arrow. A waiting game
// looks at a pad SDL has no device file of once a frame, and not at all once it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/board_drawing.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "headless/screen_dump.h"
#include "rules/board.h"
#include "rules/placement.h"
#include "state/app.h"
#include "support/pad_player.h"
#include "support/sdl_fixture.h"

namespace zen {
namespace {

using Clock = PadPlayer::Clock;
using Step = PadPlayer::Step;

// The legal cell the stick aims at: the middle of the first one of the board.
PixelPos LegalCellMiddle(App& app) {
  PixelPos target{0, 0};
  ForEachCell(app.game, [&](int c, int r) {
    if (target.x == 0 && LegalityTest(app.game, c, r)) {
      const PixelPos at = CellOrigin(app, c, r);
      target = {at.x + 16, at.y + 16};
    }
  });
  return target;
}

// The stick held towards the target, less as the pointer nears it, until it is within two
// pixels; then let go.
Step AimAt(std::function<PixelPos(App&)> where) {
  return {"the stick takes the pointer to a legal cell",
          [where](PadPlayer& p, App& app) {
            const PixelPos target = where(app);
            const double dx = target.x - p.pointer().x(), dy = target.y - p.pointer().y();
            if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
              p.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
              p.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
              return true;
            }
            const auto tilt = [](double d) {
              return std::abs(d) <= 2 ? 0.0 : std::copysign(std::clamp(std::abs(d) / 60.0, 0.35, 1.0), d);
            };
            p.Axis(SDL_CONTROLLER_AXIS_LEFTX, tilt(dx));
            p.Axis(SDL_CONTROLLER_AXIS_LEFTY, tilt(dy));
            return false;
          },
          {}};
}

TEST(SdlGamepad, APadAlonePlaysTheGameAndAWaitWithItStillSleeps) {
  UseDummyDrivers();
  // The dummy driver's window never has the focus that lets pad input through.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  PadPlayer platform(SdlOptions{1});
  ASSERT_TRUE(platform.HasDisplay()) << SDL_GetError();
  const auto data = std::filesystem::temp_directory_path() / ("zen_sdl_pad_" + std::to_string(getpid()));
  FileSystem files(data, ZENDRILO_ASSETS);
  Random random;
  GameState game;
  Preferences prefs;
  InterfaceState ui;
  App app{platform, platform.screen(), files, random, game, prefs, ui};

  auto placed = std::make_shared<int>(0);
  auto arrowY = std::make_shared<int>(0);
  auto idleFrom = std::make_shared<Clock::time_point>();
  auto waitsWithPad = std::make_shared<int>(-1);
  auto waitsWithout = std::make_shared<int>(-1);
  const auto idleFor = [idleFrom](std::shared_ptr<int> result) {
    return [idleFrom, result](PadPlayer& p, App&) {
      if (!p.counting) {
        p.counting = true;
        p.waits = 0;
        *idleFrom = Clock::now();
        return false;
      }
      if (Clock::now() < *idleFrom + std::chrono::seconds(1)) return false;
      p.counting = false;
      *result = p.waits;
      return true;
    };
  };
  std::vector<Step> steps = {
      {"the pad connected at the title",
       [](PadPlayer& p, App& a) {
         if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !Shows(a, 30, 20, "Click a mouse")) return false;
         p.Attach();
         return true;
       },
       {}},
      Press("A passes the title", SDL_CONTROLLER_BUTTON_A, [](App& a) { return Shows(a, 23, 68, "Time"); }),
      Press("Start opens the first menu", SDL_CONTROLLER_BUTTON_START,
            [](App& a) { return Shows(a, 9, 13, "pen..."); }),
      Press("B closes it", SDL_CONTROLLER_BUTTON_B, [](App& a) { return !Shows(a, 9, 13, "pen..."); }),
      AimAt(LegalCellMiddle),
      {"the right trigger places the tile",
       [placed, pulled = std::make_shared<bool>(false)](PadPlayer& p, App& a) {
         if (*placed == 0) *placed = a.game.NextIndex;
         *pulled = !*pulled;
         p.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, *pulled);
         return !*pulled;
       },
       [placed](App& a) { return a.game.NextIndex == *placed + 1; }},
      Press("X undoes it", SDL_CONTROLLER_BUTTON_X, [placed](App& a) { return a.game.NextIndex == *placed; }),
      Press("Y redoes it", SDL_CONTROLLER_BUTTON_Y, [placed](App& a) { return a.game.NextIndex == *placed + 1; }),
      Press("Start opens the first menu again", SDL_CONTROLLER_BUTTON_START,
            [](App& a) { return Shows(a, 9, 13, "pen..."); }),
      Press("right, to Move", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {}),
      Press("right, to Options", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, [](App& a) { return Shows(a, 11, 37, "eyboard"); }),
      Press("down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {}),
      Press("down, to Keyboard", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {}),
      Press("A chooses keyboard mode", SDL_CONTROLLER_BUTTON_A,
            [arrowY](App& a) {
              *arrowY = a.ui.PointerY;
              return a.ui.Input == InputMode::Keyboard;
            }),
      Press("the D-pad moves the arrow up a row", SDL_CONTROLLER_BUTTON_DPAD_UP,
            [arrowY](App& a) { return a.ui.PointerY == *arrowY - a.ui.PointerStepY; }),
      {"a second of waiting with the pad", idleFor(waitsWithPad), {}},
      {"the pad gone",
       [](PadPlayer& p, App&) {
         p.Detach();
         return true;
       },
       {}},
      {"a second of waiting without it", idleFor(waitsWithout), {}},
  };
  platform.Play(steps, app);
  try {
    StartUp(app, 11);
    RunMainLoop(app, Continuation::NewGame);
  } catch (const PadPlayOver&) {
  }
  std::filesystem::remove_all(data);
  ASSERT_EQ(platform.failedAt, nullptr) << "no effect seen of: " << platform.failedAt;
  ASSERT_EQ(platform.taken, steps.size());
  // A pad SDL has no device file of is looked at once a display frame, no more; without a
  // pad only the clock's second ends a wait of the game.
  std::printf("waits in a second: %d with the pad, %d without\n", *waitsWithPad, *waitsWithout);
  EXPECT_GT(*waitsWithPad, 20);
  EXPECT_LT(*waitsWithPad, 80);
  EXPECT_LE(*waitsWithout, 4);
}

}  // namespace
}  // namespace zen
