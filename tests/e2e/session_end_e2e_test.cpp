// A session that ends under the game (SIGTERM, SIGHUP, or Ctrl+C twice): nobody answers a
// question then, so a changed game is kept without one, as LASTGAME.LGM or the next name no
// file has, and the game ends; the kept game opens as the game that was played.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

const std::vector<std::string> kArgs = {"--seed", "11"};
// After the request the game must be gone within a virtual second: the line after that
// would otherwise end the run with "Error 255" and status 1.
const char* kMustHaveEnded = "wait 1\nfail program\n";
const char* kKept = "data/LASTGAME.LGM";

// What the game says on stderr of a game it kept.
std::string KeptLine(const RunResult& run, const std::string& name) {
  return "zendrilo: the game was kept as " + name + " in " + (run.dir / "data").string() + "\n";
}

bool Asked(const RunResult& run, const std::string& file) {
  return Row(run, file, 14, 24, 22) == "Save before proceding?";
}

// Opens the kept game in a run of its own (another seed, so nothing comes from the deal)
// and expects the game that `played` dumped, moves and all.
void ExpectOpensAsPlayed(const RunResult& kept, const std::string& played) {
  RunSetup setup;
  setup.files = {{kKept, kept.File(kKept)}};
  const auto run =
      RunScript(kBegin + kOpenMenu + "text list.txt\ntype lastgame\nkey Enter\nwait 0.5\nstate opened.json\n",
                {"--seed", "99"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "list.txt", 13, 2, 8), "LASTGAME") << "the Open list shows it";
  for (const char* name : {"Board", "Deal", "NextIndex", "RedoLimit", "MoveCell", "MoveLinks", "Score", "HoleCell"}) {
    EXPECT_EQ(JsonField(run, "opened.json", name), JsonField(kept, played, name)) << name;
  }
}

TEST(SessionEnd, AChangedGameIsKeptWithoutAQuestionAndOpensAgain) {
  struct Case {
    const char* name;
    std::string ending;
    bool asksFirst;
  } const cases[] = {
      {"SIGTERM", "signal TERM\n", false},
      {"SIGHUP", "signal HUP\n", false},
      {"a second SIGINT while the first one's question is up", "signal INT\nwait 0.5\ntext asked.txt\nsignal INT\n",
       true},
      {"SIGTERM while the question of Exit is up", "key Alt+X\nwait 0.5\ntext asked.txt\nsignal TERM\n", true},
  };
  // Two moves, the second taken back: the history goes into the kept game too.
  GameState gs = DealLikeTheGame(11, Preferences{});
  const Playout p = PlayOut(gs, 3);
  ASSERT_GE(p.moves.size(), 2u);
  const std::string played = kBegin + ClickScript(1, {p.moves[0], p.moves[1]}) + "key Alt+Z\nwait 0.3\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = RunScript(played + "state played.json\n" + c.ending + kMustHaveEnded, kArgs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, KeptLine(run, "LASTGAME.LGM"));
    if (c.asksFirst) {
      EXPECT_TRUE(Asked(run, "asked.txt"));
    }
    ASSERT_TRUE(std::filesystem::exists(run.dir / kKept));
    EXPECT_EQ(CrLfLines(run.File(kKept)).size(), 2u + 72u + 2u);
    ExpectOpensAsPlayed(run, "played.json");
  }
}

TEST(SessionEnd, AGameWithoutChangesEndsWithoutKeepingAnything) {
  struct Case {
    const char* name;
    std::string game;
  } const cases[] = {
      {"a new deal", kBegin},
      {"a game saved after its last move", kBegin + OneMoveScript(11) + SaveAsScript("mine")},
  };
  for (const Case& c : cases) {
    for (const char* sig : {"TERM", "HUP"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + sig);
      const auto run = RunScript(c.game + "signal " + sig + "\n" + kMustHaveEnded, kArgs);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_FALSE(std::filesystem::exists(run.dir / kKept));
    }
  }
}

TEST(SessionEnd, AKeptGameThatCannotBeWrittenIsOneLineOnStderrAndTheGameStillEnds) {
  RunSetup readOnlyData;
  readOnlyData.readOnly = {"data"};
  readOnlyData.unprivileged = true;
  const auto run = RunScript(kBegin + OneMoveScript(11) + "signal TERM\n" + kMustHaveEnded, kArgs, readOnlyData);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(run.dir / kKept));
  // After the start's line about the data directory, one line about the kept game.
  const std::string line = "zendrilo: the game could not be kept as LASTGAME.LGM in " + (run.dir / "data").string() +
                           " (Permission denied): it is lost\n";
  ASSERT_GE(run.err.size(), line.size()) << run.err;
  EXPECT_EQ(run.err.substr(run.err.size() - line.size()), line) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(SessionEnd, AKeptGameTakesTheFirstNameNoFileHasAndReplacesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // in the data directory before the start
    std::vector<std::string> dirs;
    std::string kept;
  };
  const Case cases[] = {
      {"an empty data directory", {}, {}, "LASTGAME.LGM"},
      {"a game kept at an earlier end, or one the player saved under that name", {"LASTGAME.LGM"}, {}, "LASTGAM1.LGM"},
      {"names in other cases", {"lastgame.lgm", "LastGam1.Lgm"}, {}, "LASTGAM2.LGM"},
      {"a directory of the name", {}, {"LASTGAME.LGM"}, "LASTGAM1.LGM"},
      {"a name free between taken ones", {"LASTGAME.LGM", "LASTGAM2.LGM"}, {}, "LASTGAM1.LGM"},
      {"nine kept before",
       {"LASTGAME.LGM", "LASTGAM1.LGM", "LASTGAM2.LGM", "LASTGAM3.LGM", "LASTGAM4.LGM", "LASTGAM5.LGM", "LASTGAM6.LGM",
        "LASTGAM7.LGM", "LASTGAM8.LGM", "LASTGAM9.LGM"},
       {},
       "LASTGA10.LGM"},
  };
  const std::string played = kBegin + OneMoveScript(11) + "state played.json\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSetup setup;
    for (const std::string& name : c.files) setup.files.push_back({"data/" + name, "the player's " + name});
    setup.before = [&](const std::filesystem::path& dir) {
      for (const std::string& name : c.dirs) std::filesystem::create_directories(dir / "data" / name);
    };
    const auto run = RunScript(played + "signal TERM\n" + kMustHaveEnded, kArgs, setup);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, KeptLine(run, c.kept));
    for (const std::string& name : c.files) EXPECT_EQ(run.File("data/" + name), "the player's " + name);
    for (const std::string& name : c.dirs) EXPECT_TRUE(std::filesystem::is_directory(run.dir / "data" / name));
    EXPECT_EQ(FilesIn(run.dir / "data").size(), c.files.size() + c.dirs.size() + 1);
    EXPECT_EQ(CrLfLines(run.File("data/" + c.kept)).size(), 2u + 72u + 1u);
  }
}

TEST(SessionEnd, AGameThePlayerSavedAsLastgameStaysAndTheChangedGameIsKeptBesideIt) {
  GameState gs = DealLikeTheGame(11, Preferences{});
  const Playout p = PlayOut(gs, 3);
  ASSERT_GE(p.moves.size(), 2u);
  const auto run = RunScript(kBegin + ClickScript(1, {p.moves[0]}) + SaveAsScript("lastgame") +
                                 ClickScript(1, {p.moves[1]}) + "signal TERM\n" + kMustHaveEnded,
                             kArgs);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, KeptLine(run, "LASTGAM1.LGM"));
  EXPECT_EQ(CrLfLines(run.File("data/LASTGAME.LGM")).size(), 2u + 72u + 1u) << "the player's save, one move";
  EXPECT_EQ(CrLfLines(run.File("data/LASTGAM1.LGM")).size(), 2u + 72u + 2u) << "the kept game, two moves";
}

TEST(SessionEnd, AFailingDiskWhileTheGameIsKeptSaysWhetherItWasKept) {
  // Every file operation of the keeping made to fail in turn: the line on stderr tells the
  // truth of what the data directory holds.
  const std::string script = kBegin + OneMoveScript(11) + "filefault @K\nsignal TERM\n" + kMustHaveEnded;
  const auto armed = [&](long k) {
    std::string s = script;
    s.replace(s.find("@K"), 2, std::to_string(k));
    return s;
  };
  const auto whole = RunScript(armed(1000000), kArgs);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string game = whole.File("data/LASTGAME.LGM");
  ASSERT_FALSE(game.empty());
  const std::string dir = (whole.dir / "data").string();
  int kept = 0;
  int mayNotLast = 0;  // kept, but its directory not flushed to the disk
  int lost = 0;
  long k = 1;
  for (; k < 100; ++k) {
    const auto run = RunScript(armed(k), kArgs);
    SCOPED_TRACE("k " + std::to_string(k) + ": " + run.err);
    EXPECT_EQ(run.status, 0);
    std::smatch struck;
    if (!std::regex_search(run.err, struck, std::regex("file fault struck: ([a-z ]+)\n"))) break;
    const std::string dataDir = (run.dir / "data").string();
    const bool wasKept = run.err.find("zendrilo: the game was kept as LASTGAME.LGM in " + dataDir) == 0;
    const bool wasLost = run.err.find("zendrilo: the game could not be kept as LASTGAME.LGM in " + dataDir) == 0 &&
                         run.err.find("): it is lost\n") != std::string::npos;
    EXPECT_NE(wasKept, wasLost);
    const std::vector<std::string> files = FilesIn(run.dir / "data");
    if (wasKept) {
      ++kept;
      if (run.err.find(", but it may not last (") != std::string::npos) ++mayNotLast;
      EXPECT_EQ(run.File("data/LASTGAME.LGM"), game);
    } else {
      ++lost;
      EXPECT_TRUE(files.empty()) << files.front();
    }
    // Only a temporary whose removal failed after the game took its name is left, for the cleaner.
    for (const std::string& name : files) {
      if (name.front() == '.') {
        EXPECT_EQ(struck[1], "remove") << name;
      }
    }
  }
  EXPECT_GT(k, 5) << "the keeping makes more file operations than that";
  EXPECT_GT(kept, 0);
  EXPECT_GT(mayNotLast, 0);
  EXPECT_GT(lost, 0);
  std::printf(
      "keeping a game: %ld file operations, %d faults kept it (%d of them not surely on the disk), %d lost it\n", k - 1,
      kept, mayNotLast, lost);
}

}  // namespace
}  // namespace zen::e2e
