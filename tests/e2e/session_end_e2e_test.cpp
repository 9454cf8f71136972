// A session that ends under the game (SIGTERM, SIGHUP, or Ctrl+C twice): nobody answers a
// question then, so a changed game is kept as LASTGAME.LGM without one and the game ends;
// the kept game opens as the game that was played.
#include <gtest/gtest.h>

#include <filesystem>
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
    EXPECT_EQ(run.err, "");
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

}  // namespace
}  // namespace zen::e2e
