// Owns the program's state and backend for one run.
#include "frame/program.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "frame/main_loop.h"
#include "frame/startup.h"
#include "frame/state_dump.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "state/app.h"

namespace zen {

namespace {

std::filesystem::path AssetsDir(const Options& o) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  std::error_code ec;
  // Run from the build tree: the freshly built files; else the installed ones.
  if (std::filesystem::is_directory(ZENDRILO_BUILD_ASSETS, ec)) return ZENDRILO_BUILD_ASSETS;
  return ZENDRILO_INSTALLED_ASSETS;
}

}  // namespace

const char* ProgramVersion() { return ZENDRILO_VERSION; }

int RunProgram(const Options& o) {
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
                     AssetsDir(o));
    Random random;
    GameState game;
    Preferences prefs;
    InterfaceState ui;
    App app{*platform, platform->screen(), files, random, game, prefs, ui};
    if (headless) headless->SetStateDumper([&app] { return StateJson(app); });

    StartUp(app, o.seed);
    RunMainLoop(app, Continuation::NewGame);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace zen
