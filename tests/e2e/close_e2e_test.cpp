// Closing the game from wherever it waits: the window's close request and the signals
// TERM, INT and HUP end it through Exit, promptly, without a wait loop spinning meanwhile
// (a headless run that polls without waiting ends with status 4).
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>

#include "harness.h"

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

std::string Row(const RunResult& run, int row, int col, int count) {
  const auto lines = run.TextLines("before.txt");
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
      const auto run = RunScript(place.script + "text before.txt\nstate before.json\n" + request + "\n" +
                                     kMustHaveEnded,
                                 {"--seed", "11"});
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

// The window, with SDL's dummy video driver named: a signal ends the game at the title
// prompt within half a second, and waiting there costs next to no processor time.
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
    EXPECT_LT(run.secondsAfterLastSignal, 0.5);
    // 1.5 s of waiting (start-up included) in well under half a second of processor time.
    EXPECT_LT(run.cpuSeconds, 0.5);
  }
}

}  // namespace
}  // namespace zen::e2e
