// The game as a Flatpak: `make flatpak` built offline against a stand-in runtime made from this
// machine's packages, the bundle installed for a player of its own, and the game run by
// `flatpak run` in a private Xvfb: the menu entry and icon exported, a move played and the game
// saved by name with the mouse and the keys, the file in the app's own data directory under
// ~/.var/app and nowhere else in the home. Skipped, saying why, where flatpak, flatpak-builder or bubblewrap is missing
// or can't run, or Xvfb is missing.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "file_scripts.h"
#include "plan.h"
#include "support/scratch_data_dir.h"
#include "tools/xsession/x_session.h"
#include "xwindow/wait_for.h"

namespace zen::xsession {
namespace {

constexpr const char* kAppId = "io.github.zendrilo.Zendrilo";
constexpr int kSkipped = 77;

// A shell command's exit status and what it printed.
struct Command {
  int status = -1;
  std::string output;  // stdout and stderr together
};

Command RunShell(const std::string& command) {
  Command result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> chunk{};
  for (std::size_t n; (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) result.output.append(chunk.data(), n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The blank-separated numbers of each line of a game file.
std::vector<std::vector<std::string>> NumbersByLine(const std::string& bytes) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : e2e::CrLfLines(bytes)) {
    std::istringstream in(line);
    lines.emplace_back(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
  }
  return lines;
}

// Waits for the picture that answers a step and for the pictures after it to stop.
bool AnswerShown(GameRun& game) {
  if (!game.NextPicture(kGenerousLimit)) return false;
  while (game.NextPicture(std::chrono::milliseconds(500))) {
  }
  return true;
}

TEST(Flatpak, TheBundleRunsPlaysAndSavesInTheAppsOwnDataDirectory) {
  ScratchDataDir player;
  const Command built = RunShell("bash " + Quoted(ZENDRILO_SOURCE_DIR "/tests/flatpak/build_offline.sh") + " " +
                                 Quoted(ZENDRILO_SOURCE_DIR) + " " + Quoted(ZENDRILO_FLATPAK_WORK) + " " +
                                 Quoted(ZENDRILO_BINARY) + " " + Quoted(player.str()));
  if (built.status == kSkipped) GTEST_SKIP() << built.output;
  ASSERT_EQ(built.status, 0) << built.output;
  std::cout << built.output;
  // Only the permissions the game needs: no network, no files of the host.
  EXPECT_EQ(built.output.find("network"), std::string::npos) << built.output;
  EXPECT_EQ(built.output.find("filesystems="), std::string::npos) << built.output;

  // The desktop's menu shows the game: flatpak exports its entry, which runs the app, and the
  // icon the entry names.
  const std::string id = kAppId;
  const std::filesystem::path exports = player.path / "flatpak/exports/share";
  const std::string entry = ReadAll(exports / "applications" / (id + ".desktop"));
  EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("--command=zendrilo " + id), std::string::npos) << entry;
  EXPECT_TRUE(std::filesystem::is_regular_file(exports / "icons/hicolor/128x128/apps" / (id + ".png")));

  auto server = XServer::Start(1280, 1024);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  GameSetup setup;
  // No Wayland display here: flatpak's fallback gives the sandbox the X server.
  setup.environment = {{"HOME", player.str()},
                       {"FLATPAK_USER_DIR", player.str() + "/flatpak"},
                       {"WAYLAND_DISPLAY", "zen-no-wayland-here"}};
  setup.errorFile = player.str() + "/flatpak-run.err";
  // --die-with-parent: the sandbox goes with flatpak's bubblewrap when the test ends it.
  auto game = GameRun::Start(*server, "/usr/bin/env",
                             {"flatpak", "run", "--die-with-parent", kAppId, "--scale", "1", "--seed", "7"},
                             std::chrono::seconds(60), setup);
  ASSERT_TRUE(game) << "no window from flatpak run: " << ReadAll(setup.errorFile);
  ASSERT_TRUE(AnswerShown(*game)) << "no title";

  game->Key("Return");
  ASSERT_TRUE(AnswerShown(*game)) << "still the title";
  // The first legal cell of the deal of seed 7 with the default preferences.
  const Preferences prefs;
  GameState gs = e2e::DealLikeTheGame(7, prefs);
  const CellCode cell = e2e::LegalCells(gs).front();
  e2e::PlaceAt(gs, cell);
  game->Tap(e2e::CellMiddleX(prefs.GridType, cell), e2e::CellMiddleY(prefs.GridType, cell));
  ASSERT_TRUE(AnswerShown(*game)) << "no tile placed";

  game->Key("p", "Alt_L");
  ASSERT_TRUE(AnswerShown(*game)) << "no menu";
  game->Key("a");
  ASSERT_TRUE(AnswerShown(*game)) << "no question for the name";
  for (const char* letter : {"b", "o", "x", "e", "d"}) game->Key(letter);
  game->Key("Return");
  const std::filesystem::path data = player.path / ".var/app" / kAppId / "data/morvanta/zendrilo";
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(data / "BOXED.LGM"); }))
      << "nothing saved in " << data << ": " << ReadAll(setup.errorFile);

  // The file holds the game with its one move; only the time played is the clock's.
  auto saved = NumbersByLine(ReadAll(data / "BOXED.LGM"));
  auto expected = e2e::FileLinesOf(gs, "0").lines;
  ASSERT_EQ(saved.size(), expected.size());
  ASSERT_EQ(saved[1].size(), 2u);
  saved[1][0] = expected[1][0];
  EXPECT_EQ(saved, expected);
  // The sandbox has no home directory: the game's usual place in it stays empty.
  EXPECT_FALSE(std::filesystem::exists(player.path / ".local/share/morvanta"));

  game->Key("x", "Alt_L");  // Exit: nothing to ask, the game was saved
  EXPECT_EQ(game->WaitForEnd(kGenerousLimit), 0) << ReadAll(setup.errorFile);
}

}  // namespace
}  // namespace zen::xsession
