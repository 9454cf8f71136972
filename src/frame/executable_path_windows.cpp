// The running executable on Windows, from the name the process's own module has.
#include "frame/executable_path.h"

#include <windows.h>

#include <string>
#include <system_error>

namespace zen {

std::filesystem::path ExecutablePath() {
  // Paths may be longer than MAX_PATH: the buffer grows until the whole name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    if (name.size() >= 32768) return {};
    name.resize(name.size() * 2);
  }
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::canonical(std::filesystem::path(name), ec);
  if (ec) return std::filesystem::path(name);
  return executable;
}

}  // namespace zen
