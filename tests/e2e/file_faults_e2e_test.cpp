// A failing disk under every file operation of the game: each test makes the k-th file
// operation of one action fail, for every k the action reaches, and checks what the player
// sees (the message, the bell alone, or nothing) and what the disk keeps: no previous file
// lost or changed, no temporary file left behind, the game as it was where it must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

const std::vector<std::string> kArgs = {"--seed", "4"};

// What the run told of its file fault on stderr.
struct Fault {
  bool struck = false;
  std::string op;   // the operation that failed
  long total = -1;  // when it never struck: the file operations made after it was armed
};

Fault FaultOf(const RunResult& run) {
  Fault f;
  std::smatch m;
  if (std::regex_search(run.err, m, std::regex("file fault struck: ([a-z ]+)\n"))) {
    f.struck = true;
    f.op = m[1];
  } else if (std::regex_search(run.err, m, std::regex("file fault never struck: ([0-9]+) file operations"))) {
    f.total = std::stol(m[1]);
  }
  return f;
}

// Every entry of the data directory with its bytes ("<dir>" for a directory).
std::map<std::string, std::string> Disk(const RunResult& run) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(run.dir / "data")) {
    const std::string name = e.path().filename().string();
    files[name] = e.is_directory() ? "<dir>" : run.File("data/" + name);
  }
  return files;
}

bool HasTemporary(const RunResult& run) {
  for (const auto& [name, bytes] : Disk(run))
    if (name.front() == '.') return true;
  return false;
}

// The script with the fault armed at the marker, the k-th operation after it failing.
std::string Armed(const std::string& script, long k) {
  const std::string marker = "@FAULT\n";
  std::string out = script;
  out.replace(out.find(marker), marker.size(), "filefault " + std::to_string(k) + "\n");
  return out;
}

// Runs the script for k = first, first + 1, ... until the fault no longer strikes, handing each
// run to check. Returns the operations walked (the last k that struck).
template <class Check>
long Walk(const std::string& script, const RunSetup& setup, long first, Check check,
          const std::vector<std::string>& args = kArgs) {
  for (long k = first; k < first + 100; ++k) {
    const RunResult run = RunScript(Armed(script, k), args, setup);
    EXPECT_EQ(run.status, 0) << "k " << k << ": " << run.err;
    const Fault f = FaultOf(run);
    if (!f.struck) {
      EXPECT_EQ(f.total, k - 1) << run.err;
      return k - 1;
    }
    check(k, f.op, run);
  }
  ADD_FAILURE() << "the fault never stopped striking";
  return 0;
}

// The file operations the script makes after its marker, none failing.
long Count(const std::string& script, const RunSetup& setup) {
  const RunResult run = RunScript(Armed(script, 1000000), kArgs, setup);
  EXPECT_EQ(run.status, 0) << run.err;
  return FaultOf(run).total;
}

std::string Without(const std::string& state, const std::string& name) {
  std::istringstream in(state);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"" + name + "\"") == std::string::npos) out += line + "\n";
  return out;
}

RunSetup WithFiles(std::vector<std::pair<std::string, std::string>> files) {
  RunSetup s;
  s.files = std::move(files);
  return s;
}

// A game file of another deal than the one the tests play.
std::string OtherGame() { return FileLinesOf(DealLikeTheGame(3, Preferences{}), "12.5").Text(); }

const std::set<std::string> kWriteOps = {"open", "write", "flush", "close", "rename", "fsync"};

TEST(FileFaults, ASaveShowsItsMessageAndKeepsTheOldFileWholeUntilTheNewOneReplacesIt) {
  const std::string old = OtherGame();
  const RunSetup setup = WithFiles({{"data/OLD.LGM", old}});
  const std::string script = kBegin + OneMoveScript(4) + "state before.json\n@FAULT\n" + SaveAsScript("old") +
                             "text after.txt\nkey Esc\nwait 0.3\nstate after.json\n";
  const RunResult clean = RunScript(Armed(script, 1000000), kArgs, setup);
  const std::string saved = clean.File("data/OLD.LGM");
  ASSERT_NE(saved, old);

  std::set<std::string> ops;
  bool renamed = false;
  const long n = Walk(script, setup, 1, [&](long k, const std::string& op, const RunResult& run) {
    ops.insert(op);
    // A full disk is the write's fault: ENOSPC.
    EXPECT_EQ(MessageShown(run, "after.txt"), "Can't save.") << k << " " << op;
    EXPECT_EQ(run.File("data/OLD.LGM"), renamed ? saved : old) << k << " " << op;
    EXPECT_FALSE(HasTemporary(run)) << k << " " << op;
    EXPECT_EQ(run.StateInt("after.json", "Changed"), 1) << k << " " << op;
    EXPECT_EQ(JsonField(run, "after.json", "GameFileName"), "\"OLD.LGM\"") << k;
    EXPECT_EQ(Without(SteadyState(run, "after.json"), "GameFileName"),
              Without(SteadyState(run, "before.json"), "GameFileName"))
        << k << " " << op;
    renamed = renamed || op == "rename";
  });
  EXPECT_GE(n, 6);
  EXPECT_EQ(ops, kWriteOps);
}

TEST(FileFaults, AnOpenOrItsListThatFailsChangesNothingAndOnlyAFailedReadSaysSo) {
  const std::string game = OtherGame();
  const RunSetup setup = WithFiles({{"data/GAME1.LGM", game}, {"data/OTHER.LGM", game}});
  const long listOps = Count(kBegin + "@FAULT\n" + kOpenMenu + "key Esc\nwait 0.3\n", setup);
  ASSERT_GE(listOps, 4);  // the directory opened, its entries read to the end, closed

  // The game is changed, so Open asks first; No gives it up.
  const std::string script =
      kBegin + OneMoveScript(4) + "state before.json\n@FAULT\n" + kOpenMenu +
      "key n\nwait 0.3\ntext list.txt\ntype game1\nkey Enter\nwait 0.5\ntext after.txt\nkey Esc\nwait 0.3\n"
      "state after.json\n";
  const RunResult clean = RunScript(Armed(script, 1000000), kArgs, setup);
  ASSERT_EQ(JsonField(clean, "after.json", "GameFileName"), "\"GAME1.LGM\"");
  std::set<std::string> ops;
  const long n = Walk(script, setup, 1, [&](long k, const std::string& op, const RunResult& run) {
    ops.insert(op);
    EXPECT_EQ(Disk(run), (std::map<std::string, std::string>{{"GAME1.LGM", game}, {"OTHER.LGM", game}})) << k;
    const bool listed = Cells(run.TextLines("list.txt")[10], 5, 10) == "Directory:";
    const bool loaded = JsonField(run, "after.json", "GameFileName") == "\"GAME1.LGM\"";
    if (op == "close") {
      // Closing a listing read to its end, or a file read whole, loses nothing.
      EXPECT_TRUE(listed && loaded) << k;
      EXPECT_EQ(run.TextLines("after.txt"), clean.TextLines("after.txt")) << k;
    } else if (k <= listOps) {
      // A list that can't be read shows nothing; the name entry still opens the game.
      EXPECT_FALSE(listed) << k << " " << op;
      EXPECT_TRUE(loaded) << k << " " << op;
      EXPECT_EQ(run.TextLines("after.txt"), clean.TextLines("after.txt")) << k;
    } else {
      EXPECT_TRUE(listed) << k;
      EXPECT_EQ(MessageShown(run, "after.txt"), "Can't load file.") << k << " " << op;
      EXPECT_EQ(SteadyState(run, "after.json"), SteadyState(run, "before.json")) << k << " " << op;
    }
  });
  EXPECT_GT(n, listOps);
  EXPECT_EQ(ops, (std::set<std::string>{"open", "directory read", "close", "read"}));
}

TEST(FileFaults, APreferencesSaveShowsItsMessageAndLeavesTheFileOldOrNewAndWhole) {
  Preferences five;
  five.PatternCount = 5;
  const std::string old = PreferencesLine(five);
  const RunSetup setup = WithFiles({{"data/ZENDRILO.PRF", old}});
  // P in the dialog picks 6 patterns; Save writes it; Cancel leaves the values in force.
  const std::string script = kBegin + kOpenPrefs + "type p\n@FAULT\nkey s\nwait 0.2\n" +
                             "text msg.txt\nkey Esc\nwait 1.5\nkey Esc\nwait 0.3\nstate after.json\n";
  const RunResult clean = RunScript(Armed(script, 1000000), kArgs, setup);
  const std::string saved = clean.File("data/ZENDRILO.PRF");
  ASSERT_NE(saved, old);
  const std::string inForce = JsonField(clean, "after.json", "Preferences");

  std::set<std::string> ops;
  bool renamed = false;
  Walk(script, setup, 1, [&](long k, const std::string& op, const RunResult& run) {
    ops.insert(op);
    EXPECT_EQ(MessageShown(run, "msg.txt"), "Can't save preferences.") << k << " " << op;
    EXPECT_EQ(run.File("data/ZENDRILO.PRF"), renamed ? saved : old) << k << " " << op;
    EXPECT_FALSE(HasTemporary(run)) << k;
    EXPECT_EQ(JsonField(run, "after.json", "Preferences"), inForce) << k;
    renamed = renamed || op == "rename";
  });
  EXPECT_EQ(ops, kWriteOps);
}

// Hex grid, 4 patterns, 1 hole: the game's record is number 10 of the table.
RunSetup WithTable(const std::string& table) {
  Preferences p;
  p.PatternCount = 4;
  p.HoleCount = 1;
  return WithFiles({{"data/ZENDRILO.PRF", PreferencesLine(p)}, {"data/ZENDRILO.HIS", table}});
}

TEST(FileFaults, AHighScoreReadThatFailsSaysSoAndShowsNoRecord) {
  const std::string table = std::string(9 * 34, '\0') + Record(500, 65, "Ann");
  const RunSetup setup = WithTable(table);
  const std::string script = kBegin + "@FAULT\n" + kHighScore + "text first.txt\nkey Enter\nwait 0.3\n" +
                             "text second.txt\nkey Enter\nwait 0.3\n";
  std::set<std::string> ops;
  Walk(script, setup, 1, [&](long k, const std::string& op, const RunResult& run) {
    ops.insert(op);
    EXPECT_EQ(Disk(run).at("ZENDRILO.HIS"), table) << k;
    if (op == "close") {
      EXPECT_EQ(Cells(run.TextLines("first.txt")[12], 25, 3), "Ann") << k;
    } else {
      EXPECT_EQ(MessageShown(run, "first.txt"), "Can't load high score.") << k << " " << op;
      EXPECT_EQ(MessageShown(run, "second.txt"), "No score was recorded.") << k << " " << op;
    }
  });
  EXPECT_EQ(ops, (std::set<std::string>{"open", "read", "close"}));
}

TEST(FileFaults, AFailedHighScoreWriteOrEraseOnlyRingsTheBellAndKeepsTheTable) {
  const std::string table =
      Record(9, 9, "First") + std::string(8 * 34, '\0') + Record(500, 65, "Ann") + Record(7, 70, "Eleventh");
  const RunSetup setup = WithTable(table);
  // The Erase button empties the record shown; the key E all thirty.
  const struct {
    const char* what;
    std::string act;
  } cases[] = {{"Erase", "click 220 280\nwait 0.3\n"}, {"E", "key e\nwait 0.3\n"}};
  for (const auto& c : cases) {
    const std::string open = kBegin + "@FAULT\n" + kHighScore;
    const long readOps = Count(open + "key Enter\nwait 0.3\n", setup);
    const std::string script = open + c.act + "text after.txt\n";
    const std::vector<std::string> args = {"--seed", "4", "--audio-log", "audio.txt"};
    const RunResult clean = RunScript(Armed(script, 1000000), args, setup);
    const std::string written = clean.File("data/ZENDRILO.HIS");
    ASSERT_NE(written, table) << c.what;
    ASSERT_EQ(clean.File("audio.txt"), "") << c.what;

    std::set<std::string> ops;
    bool renamed = false;
    // The read of the dialog was walked above; from the first operation after it.
    Walk(
        script, setup, readOps + 1,
        [&](long k, const std::string& op, const RunResult& run) {
          ops.insert(op);
          // The bell and nothing else: the screen is the one a good write leaves.
          EXPECT_EQ(run.TextLines("after.txt"), clean.TextLines("after.txt")) << c.what << " " << k;
          if (run.File("audio.txt").empty()) {
            // Only closing the table after reading it whole may fail without a loss, or
            // opening the lock file, which then goes unused: the table is written without it.
            const bool lockUnused = run.err.find("ZENDRILO.LCK can't be used (") != std::string::npos;
            EXPECT_TRUE(op == "close" || (op == "open" && lockUnused)) << c.what << " " << k << " " << op;
            EXPECT_EQ(run.File("data/ZENDRILO.HIS"), written) << c.what << " " << k;
          } else {
            EXPECT_EQ(run.File("audio.txt"), "bell\n") << c.what << " " << k << " " << op;
            EXPECT_EQ(run.File("data/ZENDRILO.HIS"), renamed ? written : table) << c.what << " " << k << " " << op;
          }
          EXPECT_FALSE(HasTemporary(run)) << c.what << " " << k;
          renamed = renamed || op == "rename";
        },
        args);
    EXPECT_TRUE(std::includes(ops.begin(), ops.end(), kWriteOps.begin(), kWriteOps.end())) << c.what;
  }
}

TEST(FileFaults, AHelpReadThatFailsSaysSoAndGoesBackToTheGame) {
  const std::string script =
      kBegin + "@FAULT\nkey Alt+H\nwait 0.2\nkey h\nwait 0.3\ntext help.txt\nkey Esc\nwait 0.3\ntext after.txt\n";
  std::set<std::string> ops;
  Walk(script, RunSetup{}, 1, [&](long k, const std::string& op, const RunResult& run) {
    ops.insert(op);
    if (op == "close") {
      EXPECT_EQ(Cells(run.TextLines("help.txt")[2], 34, 13), "Zendrilo Help") << k;
    } else {
      EXPECT_EQ(MessageShown(run, "help.txt"), "ZENDRILO.HLX file error.") << k << " " << op;
      EXPECT_NE(Cells(run.TextLines("after.txt")[2], 34, 13), "Zendrilo Help") << k;
    }
  });
  EXPECT_EQ(ops, (std::set<std::string>{"open", "read", "close"}));
}

}  // namespace
}  // namespace zen::e2e
