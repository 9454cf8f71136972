// The Windows build's backend: the window alone (scripted runs are the Linux build's).
#include "frame/backend.h"

#include "frame/window_options.h"

namespace zen {

Backend MakeBackend(const Options& o) {
  Backend backend;
  backend.platform = MakeSdlPlatform(WindowOptionsFrom(o));
  return backend;
}

}  // namespace zen
