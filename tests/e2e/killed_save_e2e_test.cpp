// The game killed with SIGKILL at random moments while it saves a game, the preferences and
// the high score table over and over: after every kill each file is a complete version the
// game wrote (the one before the kill or the one being written, in the order of the writes),
// and a new start loads all three.
//
// ZENDRILO_KILLS sets the number of kills (default 200); ZENDRILO_KILL_SEED picks the moments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <random>
#include <set>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

constexpr int kRounds = 12;
const std::vector<std::string> kArgs = {"--seed", "4"};
const char* kFiles[] = {"ZENDRILO.PRF", "KILL.LGM", "ZENDRILO.HIS"};  // in the order a round writes them

long FromEnv(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

// A result kept for every one of the 30 settings.
std::string FullTable() {
  std::string table;
  for (int n = 1; n <= 30; ++n) {
    table += Record(100 + n, 60 + n, "Player " + std::to_string(n));
  }
  return table;
}

// One round: the next settings (P, H and G step through all 30 in 30 rounds) saved and put in
// force, a new game of them saved, and the high score of its settings erased.
std::string Round() {
  return kOpenPrefs + "type phg\nkey s\nwait 1.2\nkey Enter\nwait 0.3\n" + "key Alt+P\nwait 0.2\nkey n\nwait 0.3\n" +
         SaveAsScript("kill") + kHighScore + "click 220 280\nwait 0.3\n";
}

std::string Rounds(int n) {
  std::string script = kBegin;
  for (int i = 0; i < n; ++i) script += Round();
  return script + "state end.json\n";
}

RunSetup Initial() {
  RunSetup s;
  s.files = {{"data/ZENDRILO.PRF", "0 1 1 6 0 1\r\n"},
             {"data/KILL.LGM", FileLinesOf(DealLikeTheGame(3, Preferences{}), "1").Text()},
             {"data/ZENDRILO.HIS", FullTable()}};
  return s;
}

struct Versions {
  // versions[f][r]: file f after round r (r = 0: as the run found it).
  std::vector<std::string> of[3];
  std::vector<std::string> prefsInForce;  // the Preferences of the state dump after round r
  std::chrono::microseconds startUp{0}, whole{0};
};

Versions Reference() {
  Versions v;
  const RunSetup setup = Initial();
  auto runRounds = [&](int r) {
    const auto t0 = std::chrono::steady_clock::now();
    RunResult run = RunScript(Rounds(r), kArgs, setup);
    return std::make_pair(run,
                          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0));
  };
  std::vector<std::future<std::pair<RunResult, std::chrono::microseconds>>> runs;
  for (int r = 0; r <= kRounds; ++r) runs.push_back(std::async(std::launch::async, runRounds, r));
  for (int r = 0; r <= kRounds; ++r) {
    const auto [run, took] = runs[r].get();
    EXPECT_EQ(run.status, 0) << run.err;
    for (int f = 0; f < 3; ++f) v.of[f].push_back(run.File(std::string("data/") + kFiles[f]));
    v.prefsInForce.push_back(JsonField(run, "end.json", "Preferences"));
    std::filesystem::remove_all(run.dir);
  }
  // Timed alone: the moments of the kills spread over a run's writes.
  for (int r : {0, kRounds}) {
    const auto [run, took] = runRounds(r);
    (r == 0 ? v.startUp : v.whole) = took;
    std::filesystem::remove_all(run.dir);
  }
  return v;
}

// The round after which file f holds these bytes; -1 when it is no version the game wrote.
int RoundOf(const Versions& v, int f, const std::string& bytes) {
  for (int r = 0; r <= kRounds; ++r)
    if (v.of[f][r] == bytes) return r;
  return -1;
}

TEST(KilledSaves, EveryFileIsTheOldOrTheNewVersionWholeAndLoads) {
  const Versions v = Reference();
  for (int f = 0; f < 3; ++f) {
    // Every round writes each file anew, so a version tells the round.
    ASSERT_EQ(std::set<std::string>(v.of[f].begin(), v.of[f].end()).size(), kRounds + 1u) << kFiles[f];
  }
  const long kills = FromEnv("ZENDRILO_KILLS", 200);
  const unsigned seed = static_cast<unsigned>(FromEnv("ZENDRILO_KILL_SEED", 12));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(v.startUp.count(), v.whole.count());

  struct Outcome {
    int round[3] = {-1, -1, -1};
    bool temporaryLeft = false;
    std::map<std::string, std::string> files;
  };
  auto killOnce = [&](long at) {
    RunSetup setup = Initial();
    setup.killAfter = std::chrono::microseconds(at);
    const RunResult run = RunScript(Rounds(kRounds), kArgs, setup);
    Outcome o;
    for (int f = 0; f < 3; ++f) {
      o.files[kFiles[f]] = run.File(std::string("data/") + kFiles[f]);
      o.round[f] = RoundOf(v, f, o.files[kFiles[f]]);
    }
    for (const auto& e : std::filesystem::directory_iterator(run.dir / "data"))
      o.temporaryLeft = o.temporaryLeft || e.path().filename().string().front() == '.';
    std::filesystem::remove_all(run.dir);
    return o;
  };

  std::map<std::vector<int>, bool> loaded;  // the rounds of the three files, checked to load
  long midWrite = 0;
  for (long done = 0; done < kills;) {
    // A few at a time: the moments stay random, the test stays short.
    std::vector<std::future<Outcome>> batch;
    for (int i = 0; i < 8 && done < kills; ++i, ++done)
      batch.push_back(std::async(std::launch::async, killOnce, moment(random)));
    for (auto& b : batch) {
      const Outcome o = b.get();
      midWrite += o.temporaryLeft;
      const int prefs = o.round[0], game = o.round[1], table = o.round[2];
      ASSERT_TRUE(prefs >= 0 && game >= 0 && table >= 0)
          << "a file is no version the game wrote: rounds " << prefs << " " << game << " " << table;
      // Written in this order each round: the preferences lead by at most one round.
      EXPECT_TRUE(prefs >= game && game >= table && table >= prefs - 1) << prefs << " " << game << " " << table;
      const std::vector<int> key{prefs, game, table};
      if (loaded.count(key)) continue;
      // A new start on these files: the preferences in force, the game opens, the table reads.
      RunSetup files;
      for (const auto& [name, bytes] : o.files) files.files.push_back({"data/" + name, bytes});
      const RunResult run = RunScript(
          kBegin + "state s.json\n" + OpenScript("kill") + "state o.json\ntext o.txt\n" + kHighScore + "text h.txt\n",
          kArgs, files);
      ASSERT_EQ(run.status, 0) << run.err;
      if (prefs > 0) {
        EXPECT_EQ(JsonField(run, "s.json", "Preferences"), v.prefsInForce[prefs]);
      }
      EXPECT_EQ(JsonField(run, "o.json", "GameFileName"), "\"KILL.LGM\"") << MessageShown(run, "o.txt");
      EXPECT_NE(MessageShown(run, "h.txt"), "Can't load high score.");
      loaded[key] = true;
      std::filesystem::remove_all(run.dir);
    }
  }
  std::cout << "a run takes " << v.whole.count() / 1000 << " ms, its start " << v.startUp.count() / 1000 << " ms; "
            << kills << " kills (seed " << seed << "), " << midWrite << " of them while a file was being written, "
            << loaded.size() << " different sets of files loaded\n";
}

}  // namespace
}  // namespace zen::e2e
