// The windowed backend: the game in a desktop window with sound.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace zen {

struct SdlOptions {
  int scale = 0;  // 0: the largest whole multiple of 640x480 that fits the desktop
  bool fit = false;  // fill the window at a fractional scale instead of whole multiples
  bool fullscreen = false;
  bool noMouse = false;  // the driver reset reports no mouse: the game plays in keyboard mode
};

// Never fails: without a display the platform reports HasDisplay() false, without a
// sound device it plays nothing.
std::unique_ptr<Platform> MakeSdlPlatform(const SdlOptions& options);

}  // namespace zen
