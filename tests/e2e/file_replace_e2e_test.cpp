// What a save respects of the file it replaces: a file the player made read-only stays, a link
// is never followed, a private file stays private, a file-size limit fails the save instead of
// ending the game; and what start-up does with the temporary files of killed saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kArgs = {"--seed", "11", "--audio-log", "audio.txt"};

// One of the three files the game replaces, and how the player sees its save fail.
struct Kind {
  const char* file;
  std::string save;     // the script from the start, leaving the text dump t.txt
  const char* message;  // nullptr: only the bell
};

const Kind kKinds[] = {
    {"KEEP.LGM", kBegin + OneMoveScript(11) + SaveAsScript("keep") + "text t.txt\n", "Can't save."},
    {"ZENDRILO.PRF", kBegin + kOpenPrefs + "type p\nkey s\nwait 0.2\ntext t.txt\n", "Can't save preferences."},
    // Erase all thirty records.
    {"ZENDRILO.HIS", kBegin + kHighScore + "key e\nwait 0.3\ntext t.txt\n", nullptr},
};

// The bytes of a file before the save: a table holds the record the High Score dialog shows
// (hex, 6 patterns, no holes: record 6).
std::string OldBytes(const Kind& kind) {
  return kind.message ? "old bytes" : std::string(5 * 34, '\0') + Record(812, 301, "Mo");
}

fs::perms PermsOf(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; }

TEST(FileReplace, AReadOnlyFileALinkAndAFileSizeLimitFailTheSaveAndKeepWhatWasThere) {
  enum class Condition { ReadOnly, Link, SizeLimit };
  for (const Kind& kind : kKinds) {
    for (const Condition condition : {Condition::ReadOnly, Condition::Link, Condition::SizeLimit}) {
      const std::string data = std::string("data/") + kind.file;
      const std::string what = std::string(kind.file) + (condition == Condition::ReadOnly ? ", read-only"
                                                         : condition == Condition::Link   ? ", a link"
                                                                                          : ", a size limit");
      RunSetup setup;
      const std::string old = OldBytes(kind);
      if (condition == Condition::Link) {
        setup.files = {{"elsewhere", old}};
        setup.before = [&](const fs::path& dir) {
          fs::create_directories(dir / "data");
          fs::create_symlink(dir / "elsewhere", dir / data);
        };
      } else {
        setup.files = {{data, old}};
      }
      if (condition == Condition::ReadOnly) {
        // The player's own directory, which the game may write in; the file made read-only.
        setup.unprivileged = true;
        setup.before = [&](const fs::path& dir) {
          fs::permissions(dir / "data", fs::perms::all);
          fs::permissions(dir / data, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        };
      }
      // No text dump fits under the limit: the game's staying alive and the file it kept tell.
      std::string script = kind.save;
      if (condition == Condition::SizeLimit) {
        setup.fileSizeLimit = 40;
        script.resize(script.size() - std::string("text t.txt\n").size());
      }
      const RunResult run = RunScript(script, kArgs, setup);
      if (run.status == 125) GTEST_SKIP() << "the game can't be run as the user nobody";
      ASSERT_EQ(run.status, 0) << what << ": " << run.err;
      if (condition == Condition::SizeLimit) {
        EXPECT_EQ(run.File("audio.txt"), kind.message ? "" : "bell\n") << what;
      } else if (!kind.message && condition == Condition::Link) {
        // The table behind a link is not read either: "Can't load high score.", which the key
        // E closes, then no record to show.
        EXPECT_EQ(MessageShown(run, "t.txt"), "No score was recorded.") << what;
      } else if (kind.message) {
        EXPECT_EQ(MessageShown(run, "t.txt"), kind.message) << what;
      } else {
        EXPECT_EQ(run.File("audio.txt"), "bell\n") << what;
      }
      EXPECT_EQ(run.File(condition == Condition::Link ? "elsewhere" : data), old) << what;
      if (condition == Condition::Link) {
        EXPECT_TRUE(fs::is_symlink(run.dir / data)) << what;
      }
      for (const auto& e : fs::directory_iterator(run.dir / "data"))
        EXPECT_NE(e.path().filename().string().front(), '.') << what << ": a temporary file left";
    }
  }
}

TEST(FileReplace, AReplacedFileKeepsItsPermissions) {
  for (const Kind& kind : kKinds) {
    const std::string data = std::string("data/") + kind.file;
    RunSetup setup;
    setup.files = {{data, OldBytes(kind)}};
    setup.before = [&](const fs::path& dir) {
      fs::permissions(dir / data, fs::perms::owner_read | fs::perms::owner_write);
    };
    const RunResult run = RunScript(kind.save, kArgs, setup);
    ASSERT_EQ(run.status, 0) << kind.file << ": " << run.err;
    EXPECT_NE(run.File(data), OldBytes(kind)) << kind.file;
    EXPECT_EQ(PermsOf(run.dir / data), fs::perms::owner_read | fs::perms::owner_write) << kind.file;
  }
}

TEST(FileReplace, AClosedStandardErrorIsNotFatal) {
  // A file in the data directory's place: the game says so on stderr, then every save fails.
  RunSetup setup;
  setup.files = {{"data", "a file"}};
  setup.stderrPipeClosed = true;
  const RunResult run = RunScript(kKinds[0].save + "state s.json\n", kArgs, setup);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(MessageShown(run, "t.txt"), "Can't save.");
  EXPECT_EQ(run.StateInt("s.json", "Changed"), 1);
}

TEST(FileReplace, StartUpRemovesTheTemporaryFilesOfKilledSavesOnceTheyAreAMinuteOldAndNoOtherFile) {
  const std::vector<std::string> killed = {".KEEP.LGM.saving.a1B2c3", ".ZENDRILO.HIS.saving.Xy9z0Q",
                                           ".ZENDRILO.PRF.saving.000000", ".window.cfg.saving.Qw3rTy",
                                           ".LASTGAME.LGM.saving.zz99ZZ"};
  // The player's own files that look like temporaries, as old as the killed ones.
  const std::vector<std::string> players = {".NOTES.LGM.backup", ".ZENDRILO.HIS.before", ".verylongname.lgm.abcdef",
                                            ".notes.txt.saving.a1B2c3", ".verylongname.lgm.saving.abcdef"};
  RunSetup setup;
  for (const std::string& name : killed) setup.files.push_back({"data/" + name, "killed"});
  for (const std::string& name : players) setup.files.push_back({"data/" + name, "the player's"});
  setup.files.push_back({"data/.KEEP.LGM.saving.young1", "another copy saving"});
  setup.before = [&](const fs::path& dir) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(61);
    for (const auto& list : {killed, players})
      for (const std::string& name : list) fs::last_write_time(dir / "data" / name, old);
  };
  const RunResult run = RunScript(kKinds[0].save, kArgs, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> left = players;
  left.push_back(".KEEP.LGM.saving.young1");
  left.push_back("KEEP.LGM");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FilesIn(run.dir / "data"), left);
}

}  // namespace
}  // namespace zen::e2e
