// Where the game keeps the player's files on a POSIX host, and whether it can keep them there.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "fileio/files.h"

namespace zen {

namespace {

// The game's own directory under a base directory of the player's (data, cache).
const std::filesystem::path kGameSubdirectory = std::filesystem::path("morvanta") / "zendrilo";

int LastError() { return errno != 0 ? errno : EIO; }

}  // namespace

int FileSystem::DataDirectoryError() const noexcept {
  struct stat st {};
  if (::stat(dataDir_.c_str(), &st) != 0) {
    if (errno != ENOENT) return LastError();
    // Start-up made it if it could: what stops a new try is the reason.
    try {
      std::error_code ec;
      std::filesystem::create_directories(dataDir_, ec);
      if (ec) return ec.value();
    } catch (...) {
      return ENOMEM;
    }
    if (::stat(dataDir_.c_str(), &st) != 0) return LastError();
  }
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (::access(dataDir_.c_str(), W_OK | X_OK) != 0) return LastError();
  return 0;
}

std::optional<std::filesystem::path> FileSystem::DefaultCacheDir() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".cache";
  } else {
    return std::nullopt;
  }
  return base / kGameSubdirectory;
}

std::filesystem::path FileSystem::DefaultDataDir() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return base / kGameSubdirectory;
}

}  // namespace zen
