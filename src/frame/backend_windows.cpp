// The Windows build's backend: the window alone (scripted runs are the Linux build's).
#include "frame/backend.h"

#include "fileio/files.h"
#include "window/window_backend.h"

namespace zen {

Backend MakeBackend(const Options& o) {
  Backend backend;
  SdlOptions s;
  s.fullscreen = o.fullscreen;
  s.scale = o.scale;
  s.fit = o.fit;
  s.noMouse = o.noMouse;
  s.colours = o.colours;
  s.settingsFile = (o.dataDir.empty() ? FileSystem::DefaultDataDir() : PathFromUtf8(o.dataDir)) / kWindowSettingsName;
  backend.platform = MakeSdlPlatform(s);
  return backend;
}

}  // namespace zen
