// The game's cache directory lent to libX11 for its compose table while SDL starts.
#include "platform/sdl/compose_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace zen {

namespace {

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

// The game's cache directory, made (for the player alone) when missing; nothing when the
// player keeps a compose cache of their own or the directory cannot be had.
std::optional<std::filesystem::path> GamesComposeCache() {
  if (geteuid() == 0 || EnvironmentPath("XCOMPOSECACHE")) return std::nullopt;
  const auto home = EnvironmentPath("HOME");
  std::error_code error;
  if (home && std::filesystem::is_directory(*home / ".compose-cache", error)) return std::nullopt;
  // A relative XDG_CACHE_HOME is none at all.
  std::optional<std::filesystem::path> base = EnvironmentPath("XDG_CACHE_HOME");
  if (base && !base->is_absolute()) base.reset();
  if (!base && home) base = *home / ".cache";
  if (!base) return std::nullopt;
  const std::filesystem::path dir = *base / "zendrilo";
  if (!std::filesystem::is_directory(dir, error)) {
    std::filesystem::create_directories(base->parent_path(), error);
    ::mkdir(base->c_str(), 0700);
    if (::mkdir(dir.c_str(), 0700) != 0) return std::nullopt;
  }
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
