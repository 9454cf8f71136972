// The game as installed: `cmake --install` into a temporary prefix, the prefix moved, the
// layout a desktop expects, and the moved game run headless from another directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace zen::e2e {
namespace {

namespace fs = std::filesystem;

// Installed once for the test process, then moved to a deeper directory of another name, so
// that nothing can be found through the prefix the build was configured or installed with.
class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("zendrilo-install-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "moved" / "elsewhere");
    root_ = fs::canonical(root_);  // as the game names the places it looked in
    const fs::path first = root_ / "first";
    const std::string command = std::string("'") + ZENDRILO_CMAKE + "' --install '" + ZENDRILO_BUILD_DIR +
                                "' --prefix '" + first.string() + "' > '" + (root_ / "install.log").string() + "' 2>&1";
    installStatus_ = std::system(command.c_str());
    if (installStatus_ == 0) fs::rename(first, prefix());
  }
  static void TearDownTestSuite() {
    if (!testing::UnitTest::GetInstance()->Passed()) return;  // kept for a look
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  void SetUp() override { ASSERT_EQ(installStatus_, 0) << "cmake --install failed: see " << root_ / "install.log"; }

  static fs::path prefix() { return root_ / "moved" / "elsewhere" / "game"; }
  static fs::path root_;
  static int installStatus_;
};

fs::path Installed::root_;
int Installed::installStatus_ = -1;

// Width, height and colour type from a PNG's header chunk; zeros when it is no PNG.
struct PngHeader {
  unsigned width = 0, height = 0;
  int colourType = -1;
};
PngHeader ReadPngHeader(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[26] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(signature, signature + 8, b) || std::string(b + 12, b + 16) != "IHDR") return {};
  auto be32 = [&](int at) {
    return unsigned{b[at]} << 24 | unsigned{b[at + 1]} << 16 | unsigned{b[at + 2]} << 8 | b[at + 3];
  };
  return {be32(16), be32(20), b[25]};
}

TEST_F(Installed, LaysOutWhatADesktopLooksFor) {
  const char* files[] = {
      "bin/zendrilo",
      "share/zendrilo/ZENDRILO.PIC",
      "share/zendrilo/ZENDRILO.HLX",
      "share/applications/io.github.zendrilo.Zendrilo.desktop",
      "share/metainfo/io.github.zendrilo.Zendrilo.metainfo.xml",
      "share/man/man6/zendrilo.6.gz",
      "share/doc/zendrilo/README.md",
  };
  for (const char* name : files) {
    EXPECT_TRUE(fs::is_regular_file(prefix() / name)) << name;
    EXPECT_GT(fs::file_size(prefix() / name), 0u) << name;
  }
  EXPECT_NE(fs::status(prefix() / "bin/zendrilo").permissions() & fs::perms::others_exec, fs::perms::none);

  for (const unsigned size : {16u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string side = std::to_string(size);
    const fs::path icon = prefix() / "share/icons/hicolor" / (side + "x" + side) / "apps/zendrilo.png";
    const PngHeader h = ReadPngHeader(icon);
    EXPECT_EQ(h.width, size) << icon;
    EXPECT_EQ(h.height, size) << icon;
    EXPECT_EQ(h.colourType, 6) << icon << ": RGBA, so that colour 0 can be transparent";
  }

  // The menu entry names the program and the icon as they were installed.
  std::ifstream entry(prefix() / "share/applications/io.github.zendrilo.Zendrilo.desktop");
  std::string exec, icon;
  for (std::string line; std::getline(entry, line);) {
    if (line.starts_with("Exec=")) exec = line.substr(5);
    if (line.starts_with("Icon=")) icon = line.substr(5);
  }
  EXPECT_TRUE(fs::is_regular_file(prefix() / "bin" / exec)) << "Exec=" << exec;
  EXPECT_TRUE(fs::is_regular_file(prefix() / "share/icons/hicolor/48x48/apps" / (icon + ".png"))) << "Icon=" << icon;

  // Software centres show the newest release: the version being installed.
  std::ifstream metainfo(prefix() / "share/metainfo/io.github.zendrilo.Zendrilo.metainfo.xml");
  const std::string xml((std::istreambuf_iterator<char>(metainfo)), std::istreambuf_iterator<char>());
  const std::string release = std::string("<release version=\"").append(ZENDRILO_VERSION).append("\"");
  EXPECT_NE(xml.find(release), std::string::npos) << "no " << release;
}

TEST_F(Installed, TheMovedGameShowsTheTitleAGameAndItsHelp) {
  RunSetup setup;
  setup.binary = prefix() / "bin/zendrilo";
  setup.ownAssets = true;
  const auto run = RunScript(
      "wait 1\ntext title.txt\n"
      "key Enter\nwait 0.5\ntext game.txt\nstate game.json\n"
      "key Alt+H\nwait 0.2\nkey h\nwait 0.3\ntext index.txt\n"
      "key 1\nwait 0.3\ntext page.txt\n",
      {"--seed", "11"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The run directory is the game's current directory: nothing of the game is there.
  EXPECT_FALSE(fs::exists(run.dir / "ZENDRILO.PIC"));

  EXPECT_EQ(Row(run, "title.txt", 2, 32, 20), "Welcome to ZENDRILO.");
  EXPECT_EQ(Row(run, "game.txt", 7, 68, 4), "Next");
  EXPECT_EQ(Row(run, "game.txt", 14, 67, 8), "Possible");
  EXPECT_GE(run.StateInt("game.json", "NextIndex"), 1);
  EXPECT_EQ(Row(run, "index.txt", 3, 34, 13), "Zendrilo Help");
  EXPECT_EQ(Row(run, "page.txt", 2, 2, 12), "INTRODUCTION");
}

// Where each executable looks for its files when no --assets-dir is given: an installed
// copy only beside itself, never in the build tree; the build's own game in the build tree.
TEST_F(Installed, EachExecutableLooksOnlyWhereItBelongs) {
  // A copy of the installed program alone, without its share directory.
  const fs::path lone = root_ / "lone" / "bin" / "zendrilo";
  fs::create_directories(lone.parent_path());
  fs::copy_file(prefix() / "bin/zendrilo", lone, fs::copy_options::overwrite_existing);
  // A link to the installed program from a bin directory of another prefix, by a relative way
  // (as /usr/local/bin/zendrilo -> ../../../opt/game/bin/zendrilo): the program is where the
  // link leads.
  const fs::path link = root_ / "links" / "bin" / "zendrilo";
  fs::create_directories(link.parent_path());
  fs::remove(link);
  fs::create_symlink(fs::relative(prefix() / "bin/zendrilo", link.parent_path()), link);
  // The build tree's game copied alone into a tree laid out as the build's, with its files but
  // without the marker the build writes beside its game: it knows no build directory.
  const fs::path copied = root_ / "copied-build" / "src/frame/zendrilo";
  fs::create_directories(copied.parent_path());
  fs::copy_file(ZENDRILO_BINARY_OF_BUILD, copied, fs::copy_options::overwrite_existing);
  fs::copy(fs::path(ZENDRILO_BUILD_DIR) / "assets", root_ / "copied-build/assets",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  struct Case {
    const char* what;
    fs::path binary;
    int status;
    std::string assets;  // the second place of the search, as the game names it
  };
  const Case cases[] = {
      {"moved install", prefix() / "bin/zendrilo", 0, ""},
      {"linked install", link, 0, ""},
      {"lone copy", lone, 1, (root_ / "lone/share/zendrilo/ZENDRILO.PIC").string()},
      {"build tree", ZENDRILO_BINARY_OF_BUILD, 0, ""},
      {"build tree's game copied", copied, 1, (root_ / "copied-build/src/share/zendrilo/ZENDRILO.PIC").string()},
  };
  for (const Case& c : cases) {
    RunSetup setup;
    setup.binary = c.binary;
    setup.ownAssets = true;
    const auto run = RunScript("wait 1\ntext title.txt\n", {}, setup);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    if (c.status == 0) {
      EXPECT_EQ(Row(run, "title.txt", 2, 32, 20), "Welcome to ZENDRILO.") << c.what;
      continue;
    }
    EXPECT_EQ(run.out, "Can't find ZENDRILO.PIC file.\n") << c.what;
    const std::string here = fs::canonical(run.dir).string();
    EXPECT_EQ(run.err, std::string("zendrilo: looked for ")
                           .append(here)
                           .append("/ZENDRILO.PIC: not there\n")
                           .append("zendrilo: looked for ")
                           .append(c.assets)
                           .append(": not there\n"))
        << c.what;
  }
}

}  // namespace
}  // namespace zen::e2e
