// Data directories the game can't use: a file in its place, a path too long, one that can't be
// written, a read-only home. The game starts all the same, says once on stderr why nothing can
// be saved, and each save says that it failed; nothing crashes and nothing on the disk changes.
// One removed while the game runs is made again by the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "file_scripts.h"
#include "harness.h"

namespace zen::e2e {
namespace {

// A game save and a preferences save, each leaving its message in a text dump.
const std::string kSaves = SaveAsScript("game") + "text game.txt\nkey Esc\nwait 0.3\n" + kOpenPrefs +
                           "type p\nkey s\nwait 0.2\ntext prefs.txt\nkey Esc\nwait 0.3\nkey Esc\nwait 0.3\n";

void ExpectSavesFail(const RunResult& run, const std::string& what) {
  EXPECT_EQ(run.status, 0) << what << ": " << run.err;
  EXPECT_EQ(MessageShown(run, "game.txt"), "Can't save.") << what;
  EXPECT_EQ(MessageShown(run, "prefs.txt"), "Can't save preferences.") << what;
}

// The one line on stderr: the directory and the cause.
void ExpectWarning(const RunResult& run, const std::string& what, const std::string& dirEnd, const std::string& cause) {
  const std::string line = run.err.substr(0, run.err.find('\n'));
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
  EXPECT_EQ(line.rfind("zendrilo: the data directory ", 0), 0u) << what << ": " << line;
  EXPECT_NE(line.find(dirEnd + " can't be used (" + cause + "): nothing can be saved"), std::string::npos)
      << what << ": " << line;
}

TEST(DataDirectory, OneThatCantBeUsedIsNamedWithItsCauseAndEverySaveSaysItFailed) {
  std::string longPath;
  while (longPath.size() < 5000) longPath += "/" + std::string(199, 'd');
  struct Case {
    const char* what;
    RunSetup setup;
    std::vector<std::string> args;
    std::string dirEnd;  // how the named directory ends
    const char* cause;
  };
  Case file{"a file in its place", {}, {}, "/data", "Not a directory"};
  file.setup.files = {{"data", "a file"}};
  Case tooLong{
      "a path of 5000 characters", {}, {"--data-dir", "long" + longPath}, " characters)", "File name too long"};
  tooLong.setup.withDataDir = false;
  Case readOnly{"a directory that can't be written", {}, {}, "/data", "Permission denied"};
  readOnly.setup.readOnly = {"data"};
  readOnly.setup.unprivileged = true;
  Case home{"a read-only home", {}, {}, "/home/.local/share/morvanta/zendrilo", "Permission denied"};
  home.setup.withDataDir = false;
  home.setup.env = {"HOME=@DIR@/home"};
  home.setup.unsetEnv = {"XDG_DATA_HOME"};
  home.setup.readOnly = {"home"};
  home.setup.unprivileged = true;

  for (const Case& c : {file, tooLong, readOnly, home}) {
    std::vector<std::string> args = {"--seed", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunScript(kBegin + kSaves, args, c.setup);
    ExpectSavesFail(run, c.what);
    ExpectWarning(run, c.what, c.dirEnd, c.cause);
    if (c.setup.files.size() == 1) {
      EXPECT_EQ(run.File("data"), "a file");
    }
    if (!c.setup.readOnly.empty()) {
      EXPECT_TRUE(std::filesystem::is_empty(run.dir / c.setup.readOnly[0])) << c.what;
    }
  }
}

TEST(DataDirectory, OneRemovedWhileTheGameRunsIsMadeAgainWithItsParentsAtTheNextSave) {
  RunSetup setup;
  setup.withDataDir = false;
  setup.files = {{"deep/morvanta/zendrilo/OLD.LGM", "gone with it"}};
  // Once the game shows it is waiting, the directory and its parents go; the long wait leaves
  // time for that.
  setup.during = [](const std::filesystem::path& dir) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(dir / "ready.txt") && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::filesystem::remove_all(dir / "deep");
    std::ofstream(dir / "gone.txt") << "gone";
  };
  const RunResult run = RunScript(kBegin + "text ready.txt\nwait 40000\n" + SaveAsScript("game") + "text game.txt\n" +
                                      kOpenPrefs + "type p\nkey s\nwait 1.5\ntext prefs.txt\nkey Esc\nwait 0.3\n" +
                                      kHighScore + "text score.txt\nkey Enter\nwait 0.3\nstate s.json\n",
                                  {"--seed", "3", "--data-dir", "deep/morvanta/zendrilo"}, setup);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.File("gone.txt"), "gone");
  EXPECT_NE(MessageShown(run, "game.txt"), "Can't save.");
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 0);
  EXPECT_NE(MessageShown(run, "prefs.txt"), "Can't save preferences.");
  EXPECT_EQ(MessageShown(run, "score.txt"), "No score was recorded.");
  EXPECT_EQ(FilesIn(run.dir / "deep/morvanta/zendrilo"),
            (std::vector<std::string>{"GAME.LGM", "ZENDRILO.HIS", "ZENDRILO.PRF"}));
}

}  // namespace
}  // namespace zen::e2e
