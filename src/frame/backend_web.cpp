// The web build's backend: the browser page, its files kept in IndexedDB.
#include "frame/backend.h"

#include "platform/web_platform.h"
#include "state/app.h"

namespace zen {

Backend MakeBackend(const Options& o) {
  Backend backend;
  WebOptions w;
  w.noMouse = o.noMouse;
  backend.platform = MakeWebPlatform(w);
  // The browser keeps the data directory in memory: every change goes on to IndexedDB.
  backend.attach = [](App& app) { app.files.SetChangeHook(SaveDataDirectoryToBrowser); };
  return backend;
}

}  // namespace zen
