// The web build's backend: the browser page, its files kept in IndexedDB.
#include "frame/backend.h"

#include "browser/browser_backend.h"
#include "formats/player_files.h"
#include "state/app.h"

namespace zen {

Backend MakeBackend(const Options& o) {
  Backend backend;
  WebOptions w;
  w.noMouse = o.noMouse;
  w.fileActions = std::make_shared<PageFileActions>();
  backend.platform = MakeWebPlatform(w);
  // The page chose the colours (its address, or what the player chose last).
  backend.platform->screen().SetColourSet(o.colours.value_or(ColourSet::Game));
  // The browser keeps the data directory in memory, shared with the other tabs through
  // IndexedDB; the page's buttons take the player's files away and bring them back.
  backend.attach = [actions = w.fileActions](App& app) {
    KeepFilesInBrowser(app.files);
    actions->bundle = [&app] { return BundlePlayerFiles(app.files); };
    actions->load = [&app](std::string_view bytes) { return LoadPlayerFiles(app.files, bytes).message; };
  };
  return backend;
}

}  // namespace zen
