// Which directory the game takes its picture and help files from, for each way it is run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frame/assets_dir.h"

namespace zen {
namespace {

namespace fs = std::filesystem;

TEST(AssetsDir, ChosenByTheOptionThenByWhereTheExecutableIs) {
  const fs::path base = fs::temp_directory_path() / ("zendrilo-assets-dir-" + std::to_string(getpid()));
  fs::remove_all(base);
  // The build tree's files are there: only the marker beside the executable may decide.
  fs::create_directories(base / "build/src/frame");
  fs::create_directories(base / "build/assets");
  { std::ofstream(base / "build/src/frame/zendrilo.build-tree") << "the build tree's game\n"; }
  fs::create_directories(base / "other/src/frame");
  fs::create_directories(base / "other/assets");
  fs::create_directories(base / "usr/bin");
  fs::create_directories(base / "odd/bin/zendrilo.build-tree");
  fs::create_directory_symlink(base / "build", base / "link-to-build");

  AssetsPlaces p;
  p.buildTreeMarker = "zendrilo.build-tree";
  p.buildAssetsFromBin = "../../assets";
  p.installedFromBin = "../share/zendrilo";
  p.fallback = "/configured/share/zendrilo";

  struct Case {
    const char* what;
    fs::path option;
    fs::path executable;
    fs::path expected;
  };
  const Case cases[] = {
      {"the option first", "/my/assets", base / "build/src/frame/zendrilo", "/my/assets"},
      {"the build tree's game", "", base / "build/src/frame/zendrilo", base / "build/assets"},
      {"the same, through a link", "", base / "link-to-build/src/frame/zendrilo", base / "link-to-build/assets"},
      {"a build tree's place without the marker", "", base / "other/src/frame/zendrilo",
       base / "other/src/share/zendrilo"},
      {"a marker that is no file", "", base / "odd/bin/zendrilo", base / "odd/share/zendrilo"},
      {"an installed game", "", base / "usr/bin/zendrilo", base / "usr/share/zendrilo"},
      {"a copy beside the build tree", "", base / "build/src/zendrilo", base / "build/share/zendrilo"},
      {"a directory that is not there", "", base / "gone/bin/zendrilo", base / "gone/share/zendrilo"},
      {"an executable that can't be told", "", "", "/configured/share/zendrilo"},
  };
  for (const Case& c : cases) {
    p.option = c.option;
    p.executable = c.executable;
    EXPECT_EQ(ChooseAssetsDir(p), c.expected) << c.what;
  }
  fs::remove_all(base);
}

TEST(AssetsDir, ThisProcessIsNoBuiltGameAndLooksBesideItself) {
  // The test program lives in the build tree, but not where the game is built: it is treated
  // as an installed program would be.
  const fs::path self = fs::canonical("/proc/self/exe");
  EXPECT_EQ(AssetsDir(""), (self.parent_path() / ZENDRILO_ASSETS_FROM_BIN).lexically_normal());
  EXPECT_EQ(AssetsDir("/given"), "/given");
}

}  // namespace
}  // namespace zen
