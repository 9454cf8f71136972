// The windowed backend: the game in a desktop window with sound.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "screen/colour_set.h"

namespace zen {

// The window's settings file in the data directory. The game's own files there are upper
// case and its saved games end in .LGM, so the game never lists or opens this one.
inline constexpr const char* kWindowSettingsName = "window.cfg";

struct SdlOptions {
  int scale = 0;     // 0: the largest whole multiple of 640x480 that fits the desktop
  bool fit = false;  // fill the window at any size instead of whole multiples
  bool fullscreen = false;
  bool noMouse = false;  // the driver reset reports no mouse: the game plays in keyboard mode
  // The colours asked for on the command line; empty: the ones the player chose last.
  std::optional<ColourSet> colours{};
  // Where the window keeps the player's scaling and colours between runs; empty: nothing is kept.
  std::filesystem::path settingsFile{};
};

// Never fails: without a display the platform reports HasDisplay() false, without a
// sound device it plays nothing.
std::unique_ptr<Platform> MakeSdlPlatform(const SdlOptions& options);

}  // namespace zen
