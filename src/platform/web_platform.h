// Making the browser backend: the entry point the program frame uses in the web build.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace zen {

struct WebOptions {
  bool noMouse = false;  // the driver reset reports no mouse: the game plays in keyboard mode
};

std::unique_ptr<Platform> MakeWebPlatform(const WebOptions& options);

// Sends the data directory to the browser's lasting storage (IndexedDB), finishing after
// the call returns: the file layer's change hook in the web build.
void SaveDataDirectoryToBrowser();

}  // namespace zen
