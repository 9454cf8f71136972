// Where the game looks for its picture and help files after the current directory.
#pragma once

#include <filesystem>

namespace zen {

// What the choice depends on: the --assets-dir option (empty when not given), the running
// executable (empty when it can't be told), the name of the file the build tree writes beside
// its own game and the way from there to the built files, and the way from an installed
// executable's directory to its data.
struct AssetsPlaces {
  std::filesystem::path option;
  std::filesystem::path executable;
  std::filesystem::path buildTreeMarker;
  std::filesystem::path buildAssetsFromBin;
  std::filesystem::path installedFromBin;
  std::filesystem::path fallback;
};

// --assets-dir when given; the build tree's files only when the executable is the build
// tree's own (the marker file beside it); otherwise the data beside the executable, so that a
// moved install still finds its files; the configured install place only when the executable
// can't be told.
std::filesystem::path ChooseAssetsDir(const AssetsPlaces& places);

// The same for this process, from its executable and the ways this build was made with.
std::filesystem::path AssetsDir(const std::filesystem::path& option);

}  // namespace zen
