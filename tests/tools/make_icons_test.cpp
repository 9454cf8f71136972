// make_icons: the emblem at every size, transparent around it, in the game's colours, and
// the same shape small as large; a wrong command line is refused.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/palette.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

struct Icon {
  int size = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * size + x) * 4]; }
  // The share of the square the emblem covers, partly covered pixels in part.
  double Coverage() const {
    double sum = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) sum += rgba[i] / 255.0;
    return sum / (size * size);
  }
};

Icon ReadIcon(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Icon icon;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    ADD_FAILURE() << file << ": " << image.message;
    return icon;
  }
  EXPECT_EQ(image.width, image.height) << file;
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_ALPHA, 0u) << file;
  image.format = PNG_FORMAT_RGBA;
  icon.size = static_cast<int>(image.width);
  icon.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr))
    ADD_FAILURE() << file << ": " << image.message;
  return icon;
}

// The host colour of one of the game's colours: each 0..63 component times 255 / 63, rounded.
std::array<int, 3> GameColour(int attribute) {
  const std::int32_t v = kPalette[attribute];
  auto scale = [](int c) { return (c * 255 + 31) / 63; };
  return {scale(v & 63), scale((v >> 8) & 63), scale((v >> 16) & 63)};
}

class MakeIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zen_make_icons_" + std::to_string(getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& args) {
    const std::string command = std::string(ZEN_MAKE_ICONS) + " " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path IconFile(int size) const {
    const std::string side = std::to_string(size);
    return dir_ / (side + "x" + side) / "apps" / "zendrilo.png";
  }
  fs::path dir_;
};

TEST_F(MakeIcons, DrawsTheEmblemAtEverySizeInTheGamesColours) {
  ASSERT_EQ(Run(dir_.string() + " 16 48 256"), 0);
  const Icon large = ReadIcon(IconFile(256));
  ASSERT_EQ(large.size, 256);
  for (const auto& [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}}) {
    EXPECT_EQ(large.At(x, y)[3], 0) << "corner " << x << "," << y << " is colour 0: transparent";
  }
  // Every opaque colour is one of the emblem's: its four bands and the white outlines.
  std::set<std::array<int, 3>> seen;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (large.At(x, y)[3] == 255) seen.insert({large.At(x, y)[0], large.At(x, y)[1], large.At(x, y)[2]});
    }
  }
  for (const int band : {9, 11, 12, 13}) EXPECT_EQ(seen.count(GameColour(band)), 1u) << "band colour " << band;
  EXPECT_EQ(seen.count(GameColour(15)), 1u) << "outline";

  // The emblem fills its square (it touches all four sides) and keeps its shape when small.
  for (const int size : {16, 48}) {
    const Icon small = ReadIcon(IconFile(size));
    ASSERT_EQ(small.size, size);
    EXPECT_NEAR(small.Coverage(), large.Coverage(), 0.05) << size << " px";
  }
  bool top = false, bottom = false, left = false, right = false;
  for (int i = 0; i < 256; ++i) {
    top |= large.At(i, 0)[3] > 0;
    bottom |= large.At(i, 255)[3] > 0;
    left |= large.At(0, i)[3] > 0;
    right |= large.At(255, i)[3] > 0;
  }
  EXPECT_TRUE(top && bottom && left && right);
}

TEST_F(MakeIcons, RefusesAWrongCommandLine) {
  // No sizes, a size that is no number or out of range, and no arguments at all.
  for (const char* args : {"", " 0", " 16 x", " 16 2000", " -4", " 16px"}) {
    EXPECT_EQ(Run(dir_.string() + args), 2) << "'" << args << "'";
  }
  EXPECT_EQ(Run(""), 2);
  EXPECT_FALSE(fs::exists(dir_));
}

}  // namespace
}  // namespace zen::test
