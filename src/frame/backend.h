// The backend a run plays on, chosen from the command line: the window, a headless
// script run, or (in the web build) the browser page.
#pragma once

#include <functional>
#include <memory>

#include "frame/options.h"
#include "platform/platform.h"

namespace zen {

struct App;

struct Backend {
  std::unique_ptr<Platform> platform;
  // Ties the backend to the program's state once that exists; may be empty.
  std::function<void(App&)> attach;
};

Backend MakeBackend(const Options& options);

}  // namespace zen
