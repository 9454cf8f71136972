// Choosing the directory of the picture and help files.
#include "frame/assets_dir.h"

#include <system_error>

#include "frame/executable_path.h"

namespace zen {

std::filesystem::path ChooseAssetsDir(const AssetsPlaces& p) {
  if (!p.option.empty()) return p.option;
  if (p.executable.empty()) return p.fallback;
  const std::filesystem::path bin = p.executable.parent_path();
  // The game names no directory of the machine it was built on, so that every build of the
  // same sources is the same file: the build tree's game knows itself by the marker instead.
  std::error_code ec;
  if (!p.buildTreeMarker.empty() && std::filesystem::is_regular_file(bin / p.buildTreeMarker, ec)) {
    return (bin / p.buildAssetsFromBin).lexically_normal();
  }
  return (bin / p.installedFromBin).lexically_normal();
}

std::filesystem::path AssetsDir(const std::filesystem::path& option) {
  AssetsPlaces p;
  p.option = option;
  p.executable = ExecutablePath();
  p.buildTreeMarker = ZENDRILO_BUILD_TREE_MARKER;
  p.buildAssetsFromBin = ZENDRILO_BUILD_ASSETS_FROM_BIN;
  p.installedFromBin = ZENDRILO_ASSETS_FROM_BIN;
  p.fallback = ZENDRILO_INSTALLED_ASSETS;
  return ChooseAssetsDir(p);
}

}  // namespace zen
