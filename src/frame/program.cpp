// Owns the program's state and backend for one run.
#include "frame/program.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "commands/close_request.h"
#include "fileio/files.h"
#include "frame/assets_dir.h"
#include "frame/backend.h"
#include "frame/lock_waiting.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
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

int RunProgram(const Options& o) {
  InstallCloseSignalHandlers();
  try {
    Backend backend = MakeBackend(o);
    Platform& platform = *backend.platform;

    FileSystem files(o.dataDir.empty() ? FileSystem::DefaultDataDir() : PathFromUtf8(o.dataDir),
                     AssetsDir(PathFromUtf8(o.assetsDir)));
    Random random;
    GameState game;
    Preferences prefs;
    InterfaceState ui;
    App app{platform, platform.screen(), files, random, game, prefs, ui};
    if (backend.attach) backend.attach(app);
    // The display gone, the run ends at once; a changed game is kept as a close keeps it.
    platform.SetDisplayLostAction([&app] { KeepChangedGame(app); });
    WaitForLocksOnTheGamesWaits(app);
    const int status = RunGame(app, o.seed);
    platform.SetDisplayLostAction(nullptr);  // the game's state goes before the window
    return status;
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (...) {
    // Before the game's screen exists the general rule has only standard output.
    std::cout << "Error " << FailureCodeOf(std::current_exception()) << std::endl;
    return 1;
  }
}

}  // namespace zen
