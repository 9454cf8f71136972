// What the window backend is given from the command line, the same on every desktop.
#pragma once

#include "frame/options.h"
#include "window/window_backend.h"

namespace zen {

SdlOptions WindowOptionsFrom(const Options& options);

}  // namespace zen
