// The game's cache directory lent to libX11 for its compose table while SDL starts.
#include "window/compose_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "fileio/files.h"
#include "fileio/own_directory.h"

namespace zen {

namespace {

// The game's cache directory, made (for the player alone) when missing; nothing when the
// player keeps a compose cache of their own or the directory cannot be had.
std::optional<std::filesystem::path> GamesComposeCache() {
  if (geteuid() == 0) return std::nullopt;
  if (const char* own = std::getenv("XCOMPOSECACHE"); own != nullptr && *own != '\0') return std::nullopt;
  std::error_code error;
  if (const char* home = std::getenv("HOME");
      home != nullptr && *home != '\0' &&
      std::filesystem::is_directory(std::filesystem::path(home) / ".compose-cache", error)) {
    return std::nullopt;
  }
  const std::optional<std::filesystem::path> dir = FileSystem::DefaultCacheDir();
  if (!dir) return std::nullopt;
  if (!std::filesystem::exists(std::filesystem::symlink_status(*dir, error))) {
    if (!std::filesystem::create_directories(*dir, error)) return std::nullopt;
    std::filesystem::permissions(*dir, std::filesystem::perms::owner_all, error);
  }
  // libX11 opens its cache file there without looking first: a FIFO would hold the start
  // for good, and a link or another's file would be read or written where it leads.
  if (OwnDirectoryOfOwnFiles(*dir) != 0) return std::nullopt;
  return dir;
}

}  // namespace

ComposeCacheKept::ComposeCacheKept(bool forX) {
  if (!forX) return;
  if (const auto dir = GamesComposeCache()) set_ = ::setenv("XCOMPOSECACHE", dir->c_str(), 1) == 0;
}

ComposeCacheKept::~ComposeCacheKept() {
  if (set_) ::unsetenv("XCOMPOSECACHE");
}

}  // namespace zen
