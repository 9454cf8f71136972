// Choosing the directory of the picture and help files.
#include "frame/assets_dir.h"

#include <system_error>

namespace zen {

namespace {

// The same directory, whatever links or dot segments the names go through.
bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::filesystem::path ChooseAssetsDir(const AssetsPlaces& p) {
  if (!p.option.empty()) return p.option;
  if (p.executable.empty()) return p.fallback;
  const std::filesystem::path bin = p.executable.parent_path();
  if (SameDirectory(bin, p.buildBinDir)) return p.buildAssets;
  return (bin / p.installedFromBin).lexically_normal();
}

std::filesystem::path AssetsDir(const std::filesystem::path& option) {
  AssetsPlaces p;
  p.option = option;
  std::error_code ec;
  p.executable = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) p.executable.clear();
  p.buildBinDir = ZENDRILO_BUILD_BIN_DIR;
  p.buildAssets = ZENDRILO_BUILD_ASSETS;
  p.installedFromBin = ZENDRILO_ASSETS_FROM_BIN;
  p.fallback = ZENDRILO_INSTALLED_ASSETS;
  return ChooseAssetsDir(p);
}

}  // namespace zen
