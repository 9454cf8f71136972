// The running executable on Linux, from /proc/self/exe.
#include "frame/executable_path.h"

#include <system_error>

namespace zen {

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return {};
  return executable;
}

}  // namespace zen
