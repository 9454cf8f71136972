// Making the browser backend: the entry point the program frame uses in the web build.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fileio/files.h"
#include "platform/platform.h"

namespace zen {

// What the page's buttons for the player's files do, filled in by the program once its state
// exists; the game serves them between its own steps, at a wait.
struct PageFileActions {
  std::function<std::string()> bundle;                // the bytes of the download
  std::function<std::string(std::string_view)> load;  // a file loaded back: what the page says
};

struct WebOptions {
  bool noMouse = false;  // the driver reset reports no mouse: the game plays in keyboard mode
  std::shared_ptr<PageFileActions> fileActions;
};

std::unique_ptr<Platform> MakeWebPlatform(const WebOptions& options);

// Keeps the data directory's files in the browser's lasting storage (IndexedDB) shared by
// the page's tabs: each file the game writes is stored on its own before the write returns,
// the files other tabs stored come in before the game looks at one, and the high score
// table's lock is the browser's, held across the tabs.
void KeepFilesInBrowser(FileSystem& files);

}  // namespace zen
