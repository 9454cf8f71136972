// The game's sounds as a player hears them: the real game in a real X window, its sound
// switched on in the Options menu and every effect reached by play (link tones, the undo and
// redo sweeps, the fanfare), recorded from the null sink of a private PulseAudio server and
// held to the tones each must play: pitch, length, steps, gaps, a smooth start with no sample
// lost, and its onset after the input, on a closed device and an open one, through SDL's
// PulseAudio driver and through ALSA's pulse plugin. Skipped, saying why, where no server
// can start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "plan.h"
#include "rules/board.h"
#include "rules/placement.h"
#include "support/scratch_data_dir.h"
#include "tools/xsession/sound_analysis.h"
#include "tools/xsession/sound_server.h"
#include "tools/xsession/x_session.h"

namespace zen::xsession {
namespace {

constexpr double kTick = 1.0 / 18.2;
constexpr double kRamp = 0.002;  // the speaker's rise and fall
// A run of sound reads as starting a quarter into its rise and ending three quarters into
// its fall, where the level passes a quarter of the peak.
constexpr double kRunStartsLate = kRamp / 4;
constexpr double kRunEndsLate = kRamp * 3 / 4;
constexpr std::uint64_t kSeed = 11;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

std::vector<PlannedTone> LinkTone(int links) { return {{100.0 + 30.0 * links, 2 * kTick}}; }
std::vector<PlannedTone> Sweep(bool rising) {
  std::vector<PlannedTone> tones;
  for (int k = 1; k <= 100; k += 3) tones.push_back({rising ? k + 37.0 : 137.0 - k, 0.1 * kTick});
  return tones;
}
double Length(const std::vector<PlannedTone>& tones) {
  double s = 0;
  for (const PlannedTone& t : tones) s += t.seconds;
  return s;
}

// One input and the sound it must give: runs of tones with the silences between them.
struct Heard {
  std::string what;
  Clock::time_point input;
  std::vector<std::vector<PlannedTone>> runs;
  std::vector<double> silences;  // before runs[1], runs[2], ...
  enum class Device { kLetGo, kRightAfter } device;
};

// What a driver's recording showed: the onsets, the samples lost, the sounds broken.
struct Onsets {
  std::vector<double> letGo, rightAfter;  // ms
  long lostSamples = 0;
  int broken = 0;
};

struct Driver {
  const char* driver;  // SDL_AUDIODRIVER
  double onsetMs;      // the median onset, at most
};

class SoundXWindow : public testing::TestWithParam<Driver> {
 protected:
  void SetUp() override {
    std::string why;
    sound_ = SoundServer::Start(scratch_.path / "pulse", why);
    if (!sound_) GTEST_SKIP() << "no sound server: " << why;
    // ALSA's default device is the server only through the pulse plugin's configuration.
    if (std::string(GetParam().driver) == "alsa" && !std::filesystem::exists("/usr/share/alsa/pulse-alsa.conf"))
      GTEST_SKIP() << "ALSA's pulse plugin is not installed";
    server_ = XServer::Start(1280, 1024);
    if (!server_) GTEST_SKIP() << "Xvfb is not installed or did not start";
    recording_ = SinkRecording::Start(*sound_);
    ASSERT_TRUE(recording_) << "parec did not start";
  }

  // The game, in its game screen with the sound switched on.
  void StartGame(const Preferences& prefs) {
    std::filesystem::create_directories(scratch_.path / "data");
    std::ofstream(scratch_.path / "data" / "ZENDRILO.PRF") << e2e::PreferencesLine(prefs);
    GameSetup setup;
    setup.environment = sound_->ClientEnvironment();
    setup.environment.emplace_back("SDL_AUDIODRIVER", GetParam().driver);
    setup.errorFile = (scratch_.path / "stderr").string();
    game_ = GameRun::Start(
        *server_, ZENDRILO_BINARY,
        {"--scale", "1", "--seed", std::to_string(kSeed), "--data-dir", (scratch_.path / "data").string()},
        std::chrono::seconds(10), setup);
    ASSERT_TRUE(game_) << "the game's window did not appear";
    ASSERT_TRUE(game_->NextPicture(std::chrono::seconds(5))) << "no title";
    for (const auto& [key, modifier] :
         {std::pair<const char*, const char*>{"Return", nullptr}, {"o", "Alt_L"}, {"s", nullptr}}) {
      game_->Key(key, modifier);
      ASSERT_TRUE(game_->NextPicture(std::chrono::seconds(5))) << "no answer to " << key;
      while (game_->NextPicture(std::chrono::milliseconds(200))) {
      }
    }
  }

  // Waits until the sound the input at `from` gave has been heard to its end: sound, then
  // 50 ms without (longer than any pause within one effect).
  void HearOut(Clock::time_point from) {
    const std::size_t first = recording_->IndexAt(from);
    const auto end = Clock::now() + std::chrono::seconds(5);
    for (;;) {
      const std::vector<float> after = recording_->Samples(first);
      std::size_t last = 0;
      bool heard = false;
      for (std::size_t i = 0; i < after.size(); ++i) {
        if (std::fabs(after[i]) > 0.01f) {
          heard = true;
          last = i;
        }
      }
      if (heard && after.size() - last > kSinkRate / 20) return;
      ASSERT_LT(Clock::now(), end) << "no sound, or no end to it";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Waits until the sink has played everything up to `seconds` after `from`.
  void HearUntil(Clock::time_point from, double seconds) {
    ASSERT_TRUE(recording_->WaitFor(from + Seconds(seconds), std::chrono::seconds(10))) << "the recording stalled";
  }

  // Waits until the game holds no thread but its own: the sound device let go of.
  bool LetGo(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (game_->ReadUsage().threads != 1) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  void Tap(CellCode cell) { game_->Tap(e2e::CellMiddleX(0, cell), e2e::CellMiddleY(0, cell)); }

  // Checks every input's sound in the recording; the onsets and samples lost, for the figures.
  Onsets Check(const std::vector<Heard>& heard) {
    const std::vector<float> samples = recording_->Samples();
    const std::vector<SoundRun> runs = RunsOfSound(samples, kSinkRate);
    Onsets onsets;
    std::size_t next = 0;
    for (std::size_t h = 0; h < heard.size(); ++h) {
      const Heard& e = heard[h];
      SCOPED_TRACE(e.what);
      const auto until = h + 1 < heard.size() ? heard[h + 1].input : Clock::time_point::max();
      std::vector<SoundRun> mine;
      for (; next < runs.size() && recording_->TimeOf(static_cast<double>(runs[next].first)) < until; ++next) {
        if (recording_->TimeOf(static_cast<double>(runs[next].first)) > e.input) mine.push_back(runs[next]);
      }
      if (mine.size() != e.runs.size()) {
        // Broken up: a server or a game that did not get the CPU in time to keep the sink fed.
        std::printf("[ broken   ] %s: %zu runs of sound, not %zu:", e.what.c_str(), mine.size(), e.runs.size());
        for (const SoundRun& run : mine) {
          std::printf(" at %.1f ms for %.1f ms", Ms(recording_->TimeOf(static_cast<double>(run.first)) - e.input),
                      (run.end - run.first) * 1000.0 / kSinkRate);
        }
        std::printf("\n");
        ++onsets.broken;
        continue;
      }
      for (std::size_t r = 0; r < mine.size(); ++r) {
        const SoundRun run = mine[r];
        const double start = static_cast<double>(run.first) / kSinkRate - kRunStartsLate;
        const ToneFit fit = FitTones(samples, kSinkRate, run, start, e.runs[r]);
        EXPECT_EQ(fit.found, fit.expected) << "zero crossings of run " << r;
        EXPECT_LT(fit.worst, 0.0001) << "run " << r << ": the wave is off its tones";
        // A start whose rise was lost would start at full level and too late for its wave.
        float peak = 0;
        for (std::size_t i = run.first; i < run.end; ++i) peak = std::max(peak, std::fabs(samples[i]));
        EXPECT_LT(std::fabs(samples[run.first]), peak / 2) << "run " << r << " starts with a step";
        EXPECT_LT(std::fabs(fit.shift), 0.0002) << "run " << r;
        const double heardFor = static_cast<double>(run.end - run.first) / kSinkRate;
        const double planned = Length(e.runs[r]) + kRunEndsLate - kRunStartsLate;
        const long lost = std::lround((planned - heardFor) * kSinkRate);
        onsets.lostSamples += std::max(lost, 0L);
        EXPECT_LE(std::labs(lost), 5) << "run " << r << ": " << heardFor * 1000 << " ms, not " << planned * 1000;
        if (r > 0) {
          const double silence = static_cast<double>(run.first - mine[r - 1].end) / kSinkRate;
          EXPECT_NEAR(silence, e.silences[r - 1] - kRunEndsLate + kRunStartsLate, 0.0002) << "before run " << r;
        }
      }
      const double onset =
          Ms(recording_->TimeOf(static_cast<double>(mine[0].first) - kRunStartsLate * kSinkRate) - e.input);
      (e.device == Heard::Device::kLetGo ? onsets.letGo : onsets.rightAfter).push_back(onset);
    }
    return onsets;
  }

  ScratchDataDir scratch_;
  std::unique_ptr<SoundServer> sound_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<SinkRecording> recording_;
  std::unique_ptr<GameRun> game_;
};

std::string Figures(const std::vector<double>& ms) {
  std::string s;
  char one[32];
  for (double v : ms) {
    std::snprintf(one, sizeof one, "%s%.1f", s.empty() ? "" : " ", v);
    s += one;
  }
  return s;
}

TEST_P(SoundXWindow, EveryEffectSoundsAsPlannedAndStartsPromptly) {
  Preferences square;
  square.PatternCount = 4;
  square.GridType = 0;
  const e2e::Playout playout = e2e::FindPlayout(kSeed, square, true);
  ASSERT_TRUE(playout.completed);
  std::vector<int> links;
  GameState gs = e2e::DealLikeTheGame(kSeed, square);
  for (CellCode cell : playout.moves) {
    LegalityTest(gs, CellColumn(cell), CellRow(cell));
    links.push_back(gs.Links);
    e2e::PlaceAt(gs, cell);
  }
  StartGame(square);
  if (HasFatalFailure()) return;

  std::vector<Heard> heard;
  const auto hear = [&](std::string what, std::vector<std::vector<PlannedTone>> runs, std::vector<double> silences,
                        Heard::Device device) {
    heard.push_back({std::move(what), Clock::now(), std::move(runs), std::move(silences), device});
  };
  // The first sound of the run, and one after the device was let go.
  std::size_t move = 0;
  for (const char* what : {"the first sound", "a sound after the device was let go"}) {
    hear(what, {LinkTone(links[move])}, {}, Heard::Device::kLetGo);
    Tap(playout.moves[move++]);
    HearOut(heard.back().input);
    // Within half a second of its end the game wakes no more than in its idle: its clock's
    // seconds, and their pictures.
    ASSERT_TRUE(LetGo(std::chrono::milliseconds(450))) << "the sound device is still held";
    const Usage before = game_->ReadUsage();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Usage after = game_->ReadUsage();
    EXPECT_EQ(after.threads, 1);
    EXPECT_LE(after.switches - before.switches, 2 * 2 + 1) << "wake-ups in 2 s after " << what;
  }
  // An undo on a closed device; a redo, and a placement, each right after the last sound.
  hear("the undo sweep", {Sweep(true)}, {}, Heard::Device::kLetGo);
  game_->Key("z", "Alt_L");
  HearOut(heard.back().input);
  hear("the redo sweep", {Sweep(false)}, {}, Heard::Device::kRightAfter);
  game_->Key("r", "Alt_L");
  HearOut(heard.back().input);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(LetGo(std::chrono::milliseconds(1000))) << "the sound device is still held";
    hear("move " + std::to_string(move + 1) + ", the device let go", {LinkTone(links[move])}, {},
         Heard::Device::kLetGo);
    Tap(playout.moves[move++]);
    HearOut(heard.back().input);
  }
  // The rest of the game, a move as soon as the last one's tone has ended; the last one's
  // tone runs on into the fanfare.
  for (; move + 1 < playout.moves.size(); ++move) {
    hear("move " + std::to_string(move + 1), {LinkTone(links[move])}, {}, Heard::Device::kRightAfter);
    Tap(playout.moves[move]);
    HearOut(heard.back().input);
  }
  std::vector<PlannedTone> last = LinkTone(links[move]);
  last.push_back({523.2511, 0.25 * 7 / 8});
  hear("the last move and the fanfare", {last, {{523.2511, 0.125 * 7 / 8}}, {{783.9909, 0.5 * 7 / 8}}},
       {0.25 / 8, 0.125 / 8}, Heard::Device::kRightAfter);
  game_->DropPictures();
  Tap(playout.moves[move]);
  const double fanfare = 2 * kTick + 0.875;
  // The tile at once, then "You did it!" once the fanfare has been played.
  std::optional<Clock::time_point> box;
  for (auto at = game_->NextPicture(std::chrono::seconds(5)); at; at = game_->NextPicture(std::chrono::seconds(3))) {
    box = at;
    if (*at > heard.back().input + Seconds(fanfare / 2)) break;
  }
  HearUntil(heard.back().input, fanfare + 0.1);
  ASSERT_TRUE(box) << "no picture after the last move";

  if (const auto ended = game_->WaitForEnd(std::chrono::milliseconds(0))) {
    std::ifstream err(scratch_.path / "stderr");
    FAIL() << "the game ended with status " << *ended << ": "
           << std::string(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  }
  const Onsets onsets = Check(heard);
  const std::vector<float> samples = recording_->Samples();
  const std::vector<SoundRun> runs = RunsOfSound(samples, kSinkRate);
  ASSERT_FALSE(runs.empty());
  const auto fanfareEnd = recording_->TimeOf(static_cast<double>(runs.back().end) - kRunEndsLate * kSinkRate);
  EXPECT_GE(Ms(*box - fanfareEnd), -5.0) << "the box came before the fanfare's end";
  std::printf(
      "[ figures  ] %s: onsets after the device was let go %s ms, right after another sound %s ms; %ld samples lost; "
      "%d of %zu sounds broken up; the box %.1f ms after the fanfare\n",
      GetParam().driver, Figures(onsets.letGo).c_str(), Figures(onsets.rightAfter).c_str(), onsets.lostSamples,
      onsets.broken, heard.size(), Ms(*box - fanfareEnd));
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 1e9 : v[v.size() / 2];
  };
  EXPECT_LE(median(onsets.letGo), GetParam().onsetMs) << "the median onset after the device was let go";
  EXPECT_LE(median(onsets.rightAfter), GetParam().onsetMs) << "the median onset right after another sound";
  // On a machine with every core busy a sound may break up now and then; the rest must be
  // whole.
  EXPECT_LE(onsets.broken * 20, static_cast<int>(heard.size())) << "sounds broken up";
}

// The medians measured were 4-8 ms through SDL's PulseAudio driver and 8-11 ms through
// ALSA's pulse plugin, which starts a stream more slowly; the bounds leave room for a
// machine with every core busy (at loads of 50 to 74 on 15 cores the medians came to 12 ms
// and 27 ms).
INSTANTIATE_TEST_SUITE_P(Drivers, SoundXWindow, testing::Values(Driver{"pulseaudio", 15.0}, Driver{"alsa", 40.0}),
                         [](const testing::TestParamInfo<Driver>& info) { return std::string(info.param.driver); });

}  // namespace
}  // namespace zen::xsession
