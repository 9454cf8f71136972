// Owns the program's state and backend for one run.
#include "frame/program.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "frame/assets_dir.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "frame/state_dump.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "platform/signals.h"
#include "state/app.h"
#include "ui/failure_rules.h"

namespace zen {

namespace {

// The game from start-up on. Whatever fails and is not caught by a rule of its own comes
// to the general rule here: "Error" and its number, then the run ends with status 1.
int RunGame(App& app, std::optional<std::uint64_t> seed) {
  try {
    StartUp(app, seed);
    RunMainLoop(app, Continuation::NewGame);
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (...) {
    try {
      GeneralError(app, FailureCodeOf(std::current_exception()));
    } catch (const ProgramEnd& end) {
      return end.status;
    }
  }
}

}  // namespace

const char* ProgramVersion() { return ZENDRILO_VERSION; }

int RunProgram(const Options& o) {
  InstallCloseSignalHandlers();
  try {
    std::unique_ptr<Platform> platform;
    HeadlessPlatform* headless = nullptr;
    if (o.headless) {
      HeadlessOptions h;
      h.start_seconds = static_cast<int>(o.startTime);
      h.no_mouse = o.noMouse;
      h.audio_log_path = o.audioLog;
      auto made = MakeHeadlessPlatform(o.script, h);
      headless = made.get();
      platform = std::move(made);
    } else {
      SdlOptions s;
      s.fullscreen = o.fullscreen;
      s.scale = o.scale;
      s.fit = o.fit;
      s.noMouse = o.noMouse;
      platform = MakeSdlPlatform(s);
    }

    FileSystem files(o.dataDir.empty() ? FileSystem::DefaultDataDir() : std::filesystem::path(o.dataDir),
                     AssetsDir(o.assetsDir));
    Random random;
    GameState game;
    Preferences prefs;
    InterfaceState ui;
    App app{*platform, platform->screen(), files, random, game, prefs, ui};
    if (headless) headless->SetStateDumper([&app] { return StateJson(app); });
    return RunGame(app, o.seed);
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (...) {
    // Before the game's screen exists the general rule has only standard output.
    std::cout << "Error " << FailureCodeOf(std::current_exception()) << std::endl;
    return 1;
  }
}

}  // namespace zen
