// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/colour_set.h"

namespace zen {

struct Options {
  std::string dataDir;
  std::string assetsDir;
  bool fullscreen = false;
  int scale = 0;     // 0: the largest that fits the desktop
  bool fit = false;  // --scale fit
  bool noMouse = false;
  // --colours: the set the fills are shown in; empty: the one the window kept, else the game's.
  std::optional<ColourSet> colours;
  std::optional<std::uint64_t> seed;
  bool help = false;
  bool version = false;

  bool headless = false;
  std::string script;
  double startTime = 12 * 3600.0;  // --time, headless only
  std::string audioLog;
};

struct ParsedOptions {
  std::optional<Options> options;  // empty when the line is wrong
  std::string error;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace zen
