// A virtual day of play in one run: New, Auto Move, placements, Save, Open, Undo All and
// Redo All, over and over, from a looped script. The game must play the whole day through,
// and its resident memory must stay flat: the last hour within 1 MB of the first.
//
// ZENDRILO_SOAK_HOURS sets the virtual hours (default 24; 2 under the sanitizers, whose
// build runs some fifteen times slower). Under the sanitizers the memory is not compared,
// since their own bookkeeping grows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

const std::string kPlay =
    "key Alt+P\nwait 0.2\nkey n\nwait 0.5\n"                    // New
    "key Alt+H\nwait 0.2\nkey t\nwait 15\nkey Esc\nwait 0.5\n"  // Auto Move for a while
    "click 300 200\nwait 0.2\nclick 200 300\nwait 0.2\n" +      // placements where they fit
    SaveAsScript("soak") +
    OpenScript("soak") +
    "key Alt+M\nwait 0.2\nkey a\nwait 1\nkey Alt+M\nwait 0.2\nkey d\nwait 1\n"  // Undo All, Redo All
    "wait 100\n";                                                               // the player thinks

struct Sample {
  long seconds;
  long kb;
};

std::vector<Sample> Samples(const RunResult& run) {
  std::vector<Sample> out;
  std::istringstream in(run.File("mem.txt"));
  for (Sample s; in >> s.seconds >> s.kb;) out.push_back(s);
  return out;
}

RunResult Soak(long rounds, long hours) {
  Preferences noQuestion;
  noQuestion.AskSaveChange = 0;
  RunSetup setup = WithPreferences(noQuestion);
  // Well beyond the pace of the slowest build: a virtual day takes seconds.
  setup.timeout = std::chrono::seconds(120 + 60 * hours);
  const std::string script = kBegin + "memory mem.txt\nrepeat " + std::to_string(rounds) + "\n" + kPlay +
                             "memory mem.txt\nend\nstate end.json\n";
  return RunScript(script, {"--seed", "5"}, setup);
}

TEST(Soak, ADayOfPlayKeepsItsMemoryFlat) {
  const char* env = std::getenv("ZENDRILO_SOAK_HOURS");
#ifdef ZENDRILO_SANITIZED
  const long defaultHours = 2;
#else
  const long defaultHours = 24;
#endif
  const long hours = env && *env ? std::atol(env) : defaultHours;
  // A short run tells how long a round of play takes in virtual time.
  const RunResult probe = Soak(2, 1);
  ASSERT_EQ(probe.status, 0) << probe.err;
  const auto probeSamples = Samples(probe);
  ASSERT_EQ(probeSamples.size(), 3u);
  const long round = probeSamples[1].seconds - probeSamples[0].seconds;
  ASSERT_GT(round, 100);
  std::filesystem::remove_all(probe.dir);

  const long rounds = (hours * 3600 + round - 1) / round;
  const auto started = std::chrono::steady_clock::now();
  const RunResult run = Soak(rounds, hours);
  const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto samples = Samples(run);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(rounds + 1));
  const long end = samples.back().seconds;
  EXPECT_GE(end, hours * 3600);
  // Still playing at the end: the last game was saved, opened and its moves redone.
  EXPECT_EQ(JsonField(run, "end.json", "GameFileName"), "\"SOAK.LGM\"");
  EXPECT_GT(run.StateInt("end.json", "NextIndex"), run.StateInt("end.json", "PatternCount") + 1);

  long first = 0, last = 0;
  for (const Sample& s : samples) {
    if (s.seconds <= 3600) first = std::max(first, s.kb);
    if (s.seconds >= end - 3600) last = std::max(last, s.kb);
  }
  std::cout << hours << " virtual hours (" << rounds << " rounds) in " << took.count() << " s: resident " << first
            << " kB at most in the first hour, " << last << " kB in the last\n";
#ifndef ZENDRILO_SANITIZED
  EXPECT_LE(last - first, 1024) << "first hour " << first << " kB, last hour " << last << " kB";
#endif
  std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace zen::e2e
