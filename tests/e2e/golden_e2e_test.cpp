// Golden pictures: whole screens of the real game compared pixel for pixel (and palette) with
// the expected PNG files in tests/golden. After a deliberate change of the look, rewrite them
// with ZENDRILO_UPDATE_GOLDEN=1 and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "harness.h"

namespace zen::e2e {
namespace {

// Turns each entry of kCases into one test: the entry's files and script go through RunScript, and
// the shot.png that the run leaves is held against a stored PNG. The entry's name picks that PNG
// and also ends the test's name, so it must be unique and made of letters, digits and underscores.
// An entry whose script leaves no shot.png fails, because Shot throws.
struct Golden {
  const char* name;
  const char* script;  // ends with "shot shot.png"
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> files;
};

// Written before the start as data/ZENDRILO.PRF, inside the directory that --data-dir names.
const char* kSquare = " 0 1 1 4 2 0\r\n";

const Golden kCases[] = {
    {"title", "wait 1\nshot shot.png\n", {}, {}},
    {"hex_game", "key Enter\nwait 1\nshot shot.png\n", {"--seed", "11"}, {}},
    {"square_game_with_holes",
     "key Enter\nwait 1\nshot shot.png\n",
     {"--seed", "11"},
     {{"data/ZENDRILO.PRF", kSquare}}},
    {"keyboard_arrow",
     "key Enter\nwait 1\nkey Up\nkey Right\nwait 0.2\nshot shot.png\n",
     {"--seed", "11", "--no-mouse"},
     {}},
    {"menu_zendrilo",
     "key Enter\nwait 1\nkey Alt+P\nwait 0.2\nkey Down\nwait 0.2\nshot shot.png\n",
     {"--seed", "11"},
     {}},
    {"menu_move", "key Enter\nwait 1\nkey Alt+M\nwait 0.2\nshot shot.png\n", {"--seed", "11"}, {}},
    {"menu_options", "key Enter\nwait 1\nkey Alt+O\nwait 0.2\nshot shot.png\n", {"--seed", "11", "--no-mouse"}, {}},
    {"menu_help_marks_on",
     "key Enter\nwait 1\nkey Alt+H\nwait 0.2\nkey a\nwait 0.5\nkey Alt+H\nwait 0.2\nshot shot.png\n",
     {"--seed", "11"},
     {}},
    {"about_box", "key Enter\nwait 1\nkey Alt+A\nwait 0.2\nshot shot.png\n", {"--seed", "11"}, {}},
};

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(ZENDRILO_GOLDEN_DIR) / (name + ".png");
}

class GoldenScreens : public testing::TestWithParam<Golden> {};

TEST_P(GoldenScreens, MatchTheExpectedPicture) {
  const Golden& g = GetParam();
  RunSetup setup;
  setup.files = g.files;
  const auto run = RunScript(g.script, g.args, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  const IndexedImage shot = run.Shot("shot.png");
  const auto path = GoldenPath(g.name);
  // Just the exact value "1" rewrites; with any other value, or none, the pictures are compared.
  if (const char* update = std::getenv("ZENDRILO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(WriteIndexedPng(path.string(), shot, error)) << error;
    // The skip returns from the test, so a picture just written is not compared with itself.
    GTEST_SKIP() << "rewrote " << path;
  }
  const auto expected = ReadIndexedPng(path.string());
  ASSERT_TRUE(expected) << "no golden picture " << path << " (run with ZENDRILO_UPDATE_GOLDEN=1)";
  // Both sizes must match before the loop, which indexes the two pixel arrays with one counter
  // bounded by the shot's size.
  ASSERT_EQ(expected->width, shot.width);
  ASSERT_EQ(expected->height, shot.height);
  EXPECT_EQ(expected->palette, shot.palette);
  int differ = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < shot.width * shot.height; ++i) {
    if (expected->pixels[i] != shot.pixels[i]) {
      // Pixels are stored row by row: at width 640, index 1283 is x 3, y 2. The old value of
      // differ is 0 at the first mismatch alone, so later ones leave the position as it is.
      if (differ++ == 0) firstX = i % shot.width, firstY = i / shot.width;
    }
  }
  EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY << "; the run is in " << run.dir;
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreens, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zen::e2e
