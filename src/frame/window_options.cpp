// The window's options from the command line: its size, fit and colours, and where it keeps them.
#include "frame/window_options.h"

#include "fileio/files.h"

namespace zen {

SdlOptions WindowOptionsFrom(const Options& o) {
  SdlOptions s;
  s.fullscreen = o.fullscreen;
  s.scale = o.scale;
  s.fit = o.fit;
  s.noMouse = o.noMouse;
  s.colours = o.colours;
  s.settingsFile = (o.dataDir.empty() ? FileSystem::DefaultDataDir() : PathFromUtf8(o.dataDir)) / kWindowSettingsName;
  return s;
}

}  // namespace zen
