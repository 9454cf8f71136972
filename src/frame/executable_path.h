// Where the running program's executable is.
#pragma once

#include <filesystem>

namespace zen {

// The running executable's full path, links resolved (/proc/self/exe on Linux, the module's
// own name on Windows); empty when it can't be told.
std::filesystem::path ExecutablePath();

}  // namespace zen
