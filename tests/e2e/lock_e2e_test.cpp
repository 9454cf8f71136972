// The high score table's lock as the real game meets it: held by another program, it is
// tried again on the game's waits, given up after a few seconds with the bell, and a close
// request meanwhile ends the game as always; a lock file the game can't use is named on
// stderr and the table is written all the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::vector<std::string> kArgs = {"--seed", "4", "--audio-log", "audio.txt"};
// Record 10 (hex, 4 patterns, 1 hole) is the one of these preferences.
const std::string kTable = std::string(9 * 34, '\0') + Record(500, 65, "Ann");

Preferences Settings() {
  Preferences p;
  p.PatternCount = 4;
  p.HoleCount = 1;
  return p;
}

std::string ErasedTable() {
  std::string table;
  for (int n = 0; n < 30; ++n) table += Record(0, 0, "");
  return table;
}

RunSetup WithTable() {
  RunSetup setup;
  setup.files = {{"data/ZENDRILO.PRF", PreferencesLine(Settings())}, {"data/ZENDRILO.HIS", kTable}};
  return setup;
}

// A move, so that a close keeps the game, then the key E of the High Score dialog: the whole
// table erased under its lock.
std::string EraseScript() {
  return kBegin + OneMoveScript(4, Settings()) + kHighScore + "key e\nwait 0.3\ntext after.txt\n";
}

// Waits until the run's stderr holds `text`, as long as the run may last.
bool StderrSays(const fs::path& dir, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    std::FILE* f = std::fopen((dir / "stderr.txt").c_str(), "r");
    std::string said;
    if (f != nullptr) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) said.append(buffer, n);
      std::fclose(f);
    }
    if (said.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

const std::string kWaiting = "ZENDRILO.LCK is held by another program: waiting up to 3 s\n";
const std::string kGivenUp =
    "ZENDRILO.LCK was held by another program for 3 s: the file it guards was left as it was\n";

TEST(TableLock, HeldByAnotherProgramItIsWaitedForOnTheGamesWaitsAndGivenUpOrLeftAtAClose) {
  enum class Then { Nothing, CloseRequest, LetGo };
  struct Case {
    const char* what;
    Then then;  // once the game says it waits
    int status;
    std::string table;
    bool bell;  // the erase's failure
    bool givenUp;
    bool kept;
  };
  const Case cases[] = {
      {"held all the while: the erase gives up with the bell and the game goes on", Then::Nothing, 0, kTable, true,
       true, false},
      {"a session end while the game waits: the game is kept and ends", Then::CloseRequest, 0, kTable, true, false,
       true},
      {"let go of while the game waits: the table is erased", Then::LetGo, 0, ErasedTable(), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int held = -1;  // the other program's hold on the lock file
    RunSetup setup = WithTable();
    setup.before = [&](const fs::path& dir) {
      held = ::open((dir / "data/ZENDRILO.LCK").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    };
    setup.watch = [&](const fs::path& dir, pid_t pid) {
      ASSERT_TRUE(StderrSays(dir, kWaiting));
      if (c.then == Then::CloseRequest) ::kill(pid, SIGTERM);
      if (c.then == Then::LetGo) ::flock(held, LOCK_UN);
    };
    const auto run = RunScript(EraseScript() + "state after.json\n", kArgs, setup);
    ::close(held);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.File("data/ZENDRILO.HIS"), c.table);
    EXPECT_EQ(run.File("audio.txt").find("bell") != std::string::npos, c.bell) << run.File("audio.txt");
    EXPECT_EQ(run.err.find(kGivenUp) != std::string::npos, c.givenUp) << run.err;
    EXPECT_EQ(fs::exists(run.dir / "data/LASTGAME.LGM"), c.kept) << run.err;
    // A step given up goes back to the game, which goes on with the script.
    if (c.then != Then::CloseRequest) {
      EXPECT_EQ(run.StateInt("after.json", "Changed"), 1);
    }
  }
}

TEST(TableLock, ALockFileTheGameCantUseIsNamedAndTheTableIsStillWritten) {
  const bool asRoot = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void(const fs::path& lock)> make;  // made as the tests run: root's, when root
    bool rootOnly;                                   // a file of another user's than the game's
    bool named;                                      // on stderr, as a lock file that can't be used
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& l) { fs::create_directory(l); }, false, true},
      {"a FIFO", [](const fs::path& l) { ASSERT_EQ(::mkfifo(l.c_str(), 0666), 0); }, false, true},
      {"a socket",
       [](const fs::path& l) {
         const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", l.c_str());
         ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(sock);
         ::chmod(l.c_str(), 0666);
       },
       false, true},
      {"a link to a file elsewhere",
       [](const fs::path& l) { fs::create_symlink(l.parent_path().parent_path() / "elsewhere", l); }, false, true},
      {"an unreadable file of the player's",
       [asRoot](const fs::path& l) {
         std::FILE* f = std::fopen(l.c_str(), "w");
         std::fclose(f);
         if (asRoot) {
           ASSERT_EQ(::chown(l.c_str(), kNobody, kNobody), 0);
         }
         ::chmod(l.c_str(), 0);
       },
       false, true},
      {"root's private file",
       [](const fs::path& l) { std::fclose(std::fopen(l.c_str(), "w")), ::chmod(l.c_str(), 0600); }, true, true},
      // Opened only for reading, a file of root's left by a run with sudo serves as a lock.
      {"root's readable file",
       [](const fs::path& l) { std::fclose(std::fopen(l.c_str(), "w")), ::chmod(l.c_str(), 0644); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && !asRoot) {
      std::printf("skipped \"%s\": only root can make a file of another user's\n", c.what);
      continue;
    }
    RunSetup setup = WithTable();
    setup.unprivileged = true;
    setup.before = [&](const fs::path& dir) {
      // The data directory is the player's own (nobody's when the tests run as root).
      if (asRoot) {
        ASSERT_EQ(::chown((dir / "data").c_str(), kNobody, kNobody), 0);
        for (const auto& e : fs::directory_iterator(dir / "data")) {
          ASSERT_EQ(::chown(e.path().c_str(), kNobody, kNobody), 0);
        }
      }
      c.make(dir / "data/ZENDRILO.LCK");
    };
    const auto run = RunScript(EraseScript(), kArgs, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.File("data/ZENDRILO.HIS"), ErasedTable()) << run.err;
    EXPECT_EQ(run.File("audio.txt"), "");
    const std::string named =
        "zendrilo: the lock file " + (run.dir / "data/ZENDRILO.LCK").string() + " can't be used (";
    EXPECT_EQ(run.err.find(named) != std::string::npos, c.named) << run.err;
    EXPECT_FALSE(fs::exists(run.dir / "elsewhere"));
  }
}

}  // namespace
}  // namespace zen::e2e
