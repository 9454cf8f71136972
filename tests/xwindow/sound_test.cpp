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
#include "tools/xsession/heard_sounds.h"
#include "tools/xsession/sound_server.h"
#include "tools/xsession/x_session.h"

namespace zen::xsession {
namespace {

constexpr std::uint64_t kSeed = 11;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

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

  // Waits until the sound the input at `from` gave has been heard to its end.
  void HearOut(Clock::time_point from) {
    ASSERT_TRUE(recording_->HearOut(from, std::chrono::seconds(5))) << "no sound, or no end to it";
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

  ScratchDataDir scratch_;
  std::unique_ptr<SoundServer> sound_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<SinkRecording> recording_;
  std::unique_ptr<GameRun> game_;
};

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
  const auto hear = [&](std::string what, std::vector<PlannedTone> tones, DeviceState device) {
    heard.push_back({std::move(what), Clock::now(), {std::move(tones)}, {}, device});
  };
  // The first sound of the run, and one after the device was let go.
  std::size_t move = 0;
  for (const char* what : {"the first sound", "a sound after the device was let go"}) {
    hear(what, LinkTone(links[move]), DeviceState::kAfterQuiet);
    Tap(playout.moves[move++]);
    HearOut(heard.back().input);
    // Within half a second of its end the game wakes no more than in its idle: its clock's
    // seconds, and their pictures.
    ASSERT_TRUE(LetGo(std::chrono::milliseconds(450))) << "the sound device is still held";
    const Usage before = game_->ReadUsage();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Usage after = game_->ReadUsage();
    EXPECT_EQ(after.threads, 1);
    // The game's own wakes (a busy machine adds switches that are not): its clock's second and
    // its picture, a picture's round trip may cost one more.
    EXPECT_LE(after.wakes - before.wakes, 2 * 2 + 1 + 2) << "wake-ups in 2 s after " << what;
  }
  // An undo on a closed device; a redo, and a placement, each right after the last sound.
  hear("the undo sweep", Sweep(true), DeviceState::kAfterQuiet);
  game_->Key("z", "Alt_L");
  HearOut(heard.back().input);
  hear("the redo sweep", Sweep(false), DeviceState::kRightAfter);
  game_->Key("r", "Alt_L");
  HearOut(heard.back().input);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(LetGo(std::chrono::milliseconds(1000))) << "the sound device is still held";
    hear("move " + std::to_string(move + 1) + ", the device let go", LinkTone(links[move]), DeviceState::kAfterQuiet);
    Tap(playout.moves[move++]);
    HearOut(heard.back().input);
  }
  // The rest of the game, a move as soon as the last one's tone has ended; the last one's
  // tone runs on into the fanfare.
  for (; move + 1 < playout.moves.size(); ++move) {
    hear("move " + std::to_string(move + 1), LinkTone(links[move]), DeviceState::kRightAfter);
    Tap(playout.moves[move]);
    HearOut(heard.back().input);
  }
  heard.push_back(LastMoveAndFanfare("the last move and the fanfare", links[move], Clock::now()));
  game_->DropPictures();
  Tap(playout.moves[move]);
  const double fanfare = FanfareEnds(links[move]);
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
  const HeardReport report = CheckHeard(*recording_, heard);
  for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
  for (const std::string& broken : report.broken) std::printf("[ broken   ] %s\n", broken.c_str());
  EXPECT_GE(Ms(*box - report.lastEnd), -5.0) << "the box came before the fanfare's end";
  std::printf(
      "[ figures  ] %s: onsets after the device was let go %s ms, right after another sound %s ms; %ld samples lost; "
      "%zu of %zu sounds broken up; the box %.1f ms after the fanfare\n",
      GetParam().driver, MsList(report.afterQuiet).c_str(), MsList(report.rightAfter).c_str(), report.lostSamples,
      report.broken.size(), heard.size(), Ms(*box - report.lastEnd));
  EXPECT_LE(Median(report.afterQuiet), GetParam().onsetMs) << "the median onset after the device was let go";
  EXPECT_LE(Median(report.rightAfter), GetParam().onsetMs) << "the median onset right after another sound";
  // On a machine with every core busy a sound may break up now and then; the rest must be
  // whole.
  EXPECT_LE(report.broken.size() * 20, heard.size()) << "sounds broken up";
}

// The medians measured were 4-8 ms through SDL's PulseAudio driver and 8-11 ms through
// ALSA's pulse plugin, which starts a stream more slowly; the bounds leave room for a
// machine with every core busy (at loads of 50 to 74 on 15 cores the medians came to 12 ms
// and 27 ms).
INSTANTIATE_TEST_SUITE_P(Drivers, SoundXWindow, testing::Values(Driver{"pulseaudio", 15.0}, Driver{"alsa", 40.0}),
                         [](const testing::TestParamInfo<Driver>& info) { return std::string(info.param.driver); });

}  // namespace
}  // namespace zen::xsession
