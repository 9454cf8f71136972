// Closing the game from wherever it waits: the window's close request and the signals
// TERM, INT and HUP end it through Exit, promptly, without a wait loop spinning meanwhile
// (a headless run that polls without waiting ends with status 4).
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

const char* kStart = "key Enter\nwait 0.5\n";

// Where the game waits when the request comes, how the script gets it there, and what the
// screen shows just before the request, as a check that it really is waiting there.
struct Place {
  const char* name;
  std::string script;
  std::function<bool(const RunResult&)> there;
};

std::string Row(const RunResult& run, int row, int col, int count, const std::string& file = "before.txt") {
  const auto lines = run.TextLines(file);
  return lines.size() == 30 ? Cells(lines[static_cast<std::size_t>(row - 1)], col, count) : "";
}

std::vector<Place> Places() {
  return {
      {"the title prompt", "wait 1\n",
       [](const RunResult& r) { return Row(r, 30, 20, 43) == "Click a mouse or press any key to continue."; }},
      {"the main loop", kStart, [](const RunResult& r) { return Row(r, 23, 68, 4) == "Time"; }},
      {"an open menu", std::string(kStart) + "key Alt+P\nwait 0.5\n",
       [](const RunResult& r) { return Row(r, 9, 13, 6) == "pen..."; }},
      {"the About box", std::string(kStart) + "key Alt+A\nwait 0.5\n",
       [](const RunResult& r) { return Row(r, 11, 32, 19) == "Zendrilo DOS v1.082"; }},
      {"a message box", std::string(kStart) + "key Alt+H\nwait 0.3\nkey s\nwait 0.5\n",
       [](const RunResult& r) { return Row(r, 14, 26, 28) == "   No score was recorded.   "; }},
      {"the help viewer", std::string(kStart) + "key Alt+H\nwait 0.3\nkey h\nwait 0.5\nkey 2\nwait 0.5\n",
       [](const RunResult& r) { return Row(r, 2, 2, 4) == "MENU"; }},
      {"Auto Move", std::string(kStart) + "key Alt+H\nwait 0.3\nkey t\nwait 3\n",
       [](const RunResult& r) {
         return r.StateInt("before.json", "AutoUsed") == 1 && r.StateInt("before.json", "GameOver") == 0;
       }},
  };
}

// After the request the game must be gone within a virtual second: the line after that
// would otherwise end the run with "Error 255" and status 1.
const char* kMustHaveEnded = "wait 1\nfail program\n";

TEST(CloseRequests, EndTheGameThroughExitFromWhereverItWaits) {
  for (const Place& place : Places()) {
    for (const char* request : {"close", "signal TERM"}) {
      SCOPED_TRACE(std::string(place.name) + ", " + request);
      const auto run = RunScript(
          place.script + "text before.txt\nstate before.json\n" + request + "\n" + kMustHaveEnded, {"--seed", "11"});
      EXPECT_TRUE(place.there(run)) << "not waiting where the test meant";
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST(CloseRequests, EveryCloseSignalIsOne) {
  for (const char* sig : {"TERM", "INT", "HUP"}) {
    const auto run = RunScript(std::string(kStart) + "key Alt+A\nwait 0.5\nsignal " + sig + "\n" + kMustHaveEnded);
    EXPECT_EQ(run.status, 0) << sig << ": " << run.err;
    EXPECT_EQ(run.out, "") << sig;
  }
}

bool Asked(const RunResult& run, const std::string& file) {
  return Row(run, 14, 24, 22, file) == "Save before proceding?";
}

// A legal first cell of the seed-11 deal, and a click there.
std::pair<int, int> LegalCellPixel() {
  GameState gs = DealLikeTheGame(11, Preferences{});
  const CellCode cell = LegalCells(gs).front();
  return {CellMiddleX(1, cell), CellMiddleY(1, cell)};
}

std::string PlayOne() {
  const auto [x, y] = LegalCellPixel();
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\n";
}

// No and Yes on the question are in the save question's own tests.
TEST(CloseRequests, AChangedGameIsAskedAboutAgainAfterEachRequest) {
  struct Case {
    const char* name;
    std::string script;  // after one tile was placed; each asks twice, then answers No
  } const cases[] = {
      {"Cancel plays on, and the next request asks again",
       "signal INT\nwait 0.5\ntext asked.txt\nkey Esc\nwait 0.5\nstate kept.json\n"
       "close\nwait 0.5\ntext again.txt\nkey n\n"},
      {"a request while it asks cancels the question and asks again",
       "close\nwait 0.5\ntext asked.txt\nclose\nwait 0.5\ntext again.txt\nkey n\n"},
      // Held on No when the request comes: the click answers nothing.
      {"a click held on No when a request comes answers nothing",
       "close\nwait 0.5\ntext asked.txt\nmove 320 262\npress\nwait 0.3\nclose\nwait 0.3\nrelease\n"
       "wait 0.5\ntext again.txt\nkey n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = RunScript(std::string(kStart) + PlayOne() + c.script + kMustHaveEnded, {"--seed", "11"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Asked(run, "asked.txt"));
    EXPECT_TRUE(Asked(run, "again.txt"));
    if (std::filesystem::exists(run.dir / "kept.json")) {
      EXPECT_EQ(run.StateInt("kept.json", "Changed"), 1);
    }
  }
}

TEST(CloseRequests, AClickHeldOnTheBoardWhenARequestComesPlacesNothing) {
  // Had the tile been placed, the changed game would be asked about and not end.
  const auto [x, y] = LegalCellPixel();
  const auto run = RunScript(std::string(kStart) + "move " + std::to_string(x) + " " + std::to_string(y) +
                                 "\npress\nwait 0.3\nclose\nwait 0.3\nrelease\n" + kMustHaveEnded,
                             {"--seed", "11"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

// The window, with SDL's dummy video driver named: a signal ends the game at the title
// prompt at once, and waiting there costs next to no processor time. The bounds leave room
// for a loaded machine and a sanitizer build; a game that ignored the signal, or spun while
// it waited, would be far outside them.
TEST(CloseRequests, InTheWindowASignalEndsTheGamePromptly) {
  RunSetup window;
  window.headless = false;
  window.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  struct Case {
    const char* where;
    std::vector<std::pair<int, int>> signals;
  } const cases[] = {
      {"the title prompt, SIGTERM", {{1500, SIGTERM}}},
      {"the title prompt, SIGHUP", {{1500, SIGHUP}}},
      {"the title prompt, SIGINT", {{1500, SIGINT}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    window.signals = c.signals;
    const auto run = RunScript("", {"--seed", "3"}, window);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.secondsAfterLastSignal, 2.0);
    // 1.5 s of waiting (start-up included) in well under a second of processor time.
    EXPECT_LT(run.cpuSeconds, 1.0);
  }
}

}  // namespace
}  // namespace zen::e2e
