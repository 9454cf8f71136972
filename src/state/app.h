// The program's state and services, owned by RunProgram (frame/program.cpp) and handed to
// every procedure.
#pragma once

#include "fileio/files.h"
#include "platform/platform.h"
#include "rules/game_state.h"
#include "rules/preferences.h"
#include "rules/random.h"
#include "state/interface_state.h"

namespace zen {

struct App {
  Platform& platform;
  Screen& screen;
  FileSystem& files;
  Random& random;
  GameState& game;
  Preferences& prefs;
  InterfaceState& ui;
};

}  // namespace zen
