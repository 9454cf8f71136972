// The waits and the picture of a live backend, on a host whose clocks (the steady one and
// the time of day) move only when the game waits: how often a picture goes out, the moment
// each wait for a reading ends, midnight included, which input ends a wait, and that no wait
// spins.
#include "backend/live_platform.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/signals.h"
#include "platform/time_of_day.h"

namespace zen {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kTick = 1.0 / 18.2;

class FakeHost : public LivePlatform {
 public:
  struct Arrival {
    double atMs;
    std::function<void(PlayerInput&)> event;
  };

  bool HasDisplay() override { return true; }
  MouseResetResult MouseDriverReset() override { return {-1, kMouseButtons}; }
  void Tone(double /*hertz*/, double seconds) override { soundEndMs = std::max(soundEndMs, nowMs) + seconds * 1000.0; }

  void PumpEvents() override {
    while (!arrivals.empty() && arrivals.front().atMs <= nowMs) {
      arrivals.front().event(input_);
      arrivals.pop_front();
    }
  }
  // Something the player does at a moment on the host's clock (in order of time).
  void At(double ms, std::function<void(PlayerInput&)> event) { arrivals.push_back({ms, std::move(event)}); }

  double TimeOfDay() override { return std::fmod(dayStart + nowMs / 1000.0, kDaySeconds); }
  // Starts the time of day at `seconds` since midnight from here on.
  void SetTimeOfDay(double seconds) { dayStart = seconds - nowMs / 1000.0; }

  double nowMs = 1000.0;
  double dayStart = 12 * 3600.0;  // the time of day when nowMs was 0
  double soundEndMs = 0.0;
  int waits = 0;
  std::vector<double> pictures;  // when each picture went out
  std::deque<Arrival> arrivals;

 private:
  double NowMs() override { return nowMs; }
  void WaitForEvent(double ms) override {
    ++waits;
    const double until = nowMs + ms;
    nowMs = !arrivals.empty() && arrivals.front().atMs < until ? std::max(nowMs, arrivals.front().atMs) : until;
  }
  bool PicturePending() override { return screen_.Version() != sentVersion_; }
  bool SendPicture() override {
    sentVersion_ = screen_.Version();
    pictures.push_back(nowMs);
    return true;
  }
  double SoundLeftMs() override { return std::max(soundEndMs - nowMs, 0.0); }
  void ShowHostPointer(bool /*shown*/) override {}

  std::uint64_t sentVersion_ = ~std::uint64_t{0};
};

class LiveWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.screen().SetGraphicsMode();
    host_.AwaitFrame();
    host_.pictures.clear();
  }
  void Draw() { host_.screen().SetPixel(host_.screen().Version() % 640, 0, 15); }
  FakeHost host_;
};

TEST_F(LiveWaits, PollsShowAChangeAtMostOnceAFrameAndAwaitFrameShowsEveryStep) {
  // Polls within one frame of the last picture leave a change to be shown later.
  host_.nowMs += 17;
  Draw();
  (void)host_.PollKey();
  Draw();
  (void)host_.MouseDriverStatus();
  (void)host_.Clock();
  EXPECT_EQ(host_.pictures.size(), 1u);
  host_.nowMs += 17;
  (void)host_.Clock();
  EXPECT_EQ(host_.pictures.size(), 2u);
  (void)host_.PollKey();  // nothing new drawn: nothing sent
  EXPECT_EQ(host_.pictures.size(), 2u);

  // A loop that draws and awaits the frame shows each step, a frame apart.
  host_.pictures.clear();
  for (int i = 0; i < 5; ++i) {
    Draw();
    host_.AwaitFrame();
  }
  ASSERT_EQ(host_.pictures.size(), 5u);
  for (std::size_t i = 1; i < host_.pictures.size(); ++i) {
    EXPECT_NEAR(host_.pictures[i] - host_.pictures[i - 1], kFrameMs, 1e-6);
  }
}

TEST_F(LiveWaits, IdleWaitsForTheMomentItNamesOrInputButNeverSpinsOnInputAlreadySeen) {
  // A key comes while the program reads only the buttons: it ends the next idle at once, as
  // the program has not looked at the keys since, and no more; each idle after it waits
  // until the moment it names, on the clock's ticks.
  host_.At(0, [](PlayerInput& in) {
    in.Type("x");
    in.Wake();
  });
  (void)host_.MouseDriverStatus();
  const int first = host_.waits;
  host_.Idle(host_.Clock() + 0.5);
  EXPECT_EQ(host_.waits, first);
  for (int i = 0; i < 3; ++i) {
    (void)host_.MouseDriverStatus();
    const int waits = host_.waits;
    const double reading = host_.Clock() + 0.5;
    host_.Idle(reading);
    EXPECT_EQ(host_.waits - waits, 1);
    // Woken by the first tick that reads it, a millisecond late so that it surely does.
    EXPECT_GE(host_.Clock(), reading);
    EXPECT_LT(QuantiseToTick(host_.TimeOfDay() - 0.002), reading);
  }
  EXPECT_EQ(host_.PollKey(), "x");

  // With no moment named only input ends the wait, however far off; a press that came
  // since the last look ends the next one at once, without a wait.
  host_.At(host_.nowMs + 60000, [](PlayerInput& in) { in.PressButton(kLeftButton); });
  const double before = host_.nowMs;
  const double woke = host_.Idle(kNoChange);
  EXPECT_DOUBLE_EQ(host_.nowMs - before, 60000.0);
  EXPECT_EQ(woke, host_.Clock());  // the reading as the press came, for the loop to take it with
  const int waits = host_.waits;
  host_.Idle(kNoChange);
  EXPECT_EQ(host_.waits, waits);
  EXPECT_EQ(host_.MouseDriverStatus().buttons, kLeftButton);
}

TEST_F(LiveWaits, AWaitForAReadingEndsAMillisecondAfterTheFirstTickThatShowsItMidnightToo) {
  struct Case {
    const char* what;
    double timeOfDay;  // when the wait begins
    double reading;
    double wakesAt;  // the time of day when it ends
  };
  const Case cases[] = {
      {"half a second on", 100.0, 100.5, 1830 * kTick + 0.001},
      {"a reading on a tick", 100.0, 1825 * kTick, 1825 * kTick + 0.001},
      {"one the clock shows already: the next tick", 100.0, 99.0, 1821 * kTick + 0.001},
      {"the next second past midnight: at midnight", 86399.5, 86400.5, 0.001},
      {"one within the day's last tick: at midnight", 86399.99, 86399.995, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool untilReading : {false, true}) {
      SCOPED_TRACE(untilReading ? "IdleUntil" : "Idle");
      (void)host_.MouseDriverStatus();
      host_.SetTimeOfDay(c.timeOfDay);
      if (untilReading) {
        host_.IdleUntil(c.reading);
      } else {
        host_.Idle(c.reading);
      }
      EXPECT_NEAR(host_.TimeOfDay(), c.wakesAt, 1e-6);
    }
  }
  // A loop that reads the clock after each wait sees every second of a minute across
  // midnight once, none skipped: the wrap goes from 23:59:59 to 00:00:00.
  host_.SetTimeOfDay(86370.0);
  std::vector<long> seconds;
  for (double reading = 86371.0; seconds.size() < 60; reading = std::floor(host_.Clock()) + 1.0) {
    (void)host_.MouseDriverStatus();
    host_.Idle(reading);
    seconds.push_back(static_cast<long>(std::floor(host_.Clock())));
  }
  for (std::size_t i = 1; i < seconds.size(); ++i) EXPECT_EQ(seconds[i], (seconds[i - 1] + 1) % kDaySeconds) << i;
  EXPECT_EQ(seconds.front(), 86371);
  EXPECT_EQ(seconds.back(), 30);
}

TEST_F(LiveWaits, ACloseSignalEndsAWaitOnceAndASoundItsEnd) {
  InstallCloseSignalHandlers();
  (void)host_.TakeCloseRequest();
  // The signal comes during the first wait; the second ends at once for it; the third,
  // with the close left pending, waits for the key.
  host_.At(host_.nowMs + 100, [](PlayerInput&) { raise(SIGTERM); });
  host_.At(host_.nowMs + 5000, [](PlayerInput& in) { in.Wake(); });
  (void)host_.PollKey();
  host_.Idle(kNoChange);
  const int waits = host_.waits;
  host_.Idle(kNoChange);
  EXPECT_EQ(host_.waits, waits);
  host_.Idle(kNoChange);
  EXPECT_EQ(host_.waits, waits + 1);
  EXPECT_DOUBLE_EQ(host_.nowMs, 6000.0);
  EXPECT_EQ(host_.TakeCloseRequest(), CloseKind::SessionEnd);

  // A wait with a sound playing ends when the sound does.
  (void)host_.PollKey();
  host_.Tone(440.0, 0.3);
  const double before = host_.nowMs;
  host_.Idle(kNoChange);
  EXPECT_DOUBLE_EQ(host_.nowMs - before, 301.0);
}

TEST_F(LiveWaits, IdleUntilEndsOnlyOnAPressAndMusicWaitsForItsEnd) {
  // A release and a key seen before do not end the wait; a new press does.
  host_.At(host_.nowMs + 0.25, [](PlayerInput& in) { in.ReleaseButton(kLeftButton); });
  host_.At(host_.nowMs + 0.5, [](PlayerInput& in) { in.Wake(); });
  const double start = host_.nowMs;
  host_.IdleUntil(host_.Clock() + 1.0);
  EXPECT_DOUBLE_EQ(host_.nowMs - start, 0.5);

  // The music's notes are queued, then the wait lasts until the last has been played,
  // the picture drawn before it shown first.
  const double before = host_.nowMs;
  host_.waits = 0;
  Draw();
  host_.PlayMusic("T120 L4 C D");
  EXPECT_DOUBLE_EQ(host_.soundEndMs - before, 1000.0);
  EXPECT_GE(host_.nowMs, host_.soundEndMs);
  EXPECT_LE(host_.waits, 2);
  EXPECT_EQ(host_.pictures.size(), 1u);
}

TEST(PlayerInput, KeepsFifteenKeysAndLatchesAPressUntilItIsRead) {
  PlayerInput input;
  for (char c = 'a'; c < 'a' + 20; ++c) input.Type(std::string(1, c));
  std::string taken;
  for (std::string k = input.TakeKey(); !k.empty(); k = input.TakeKey()) taken += k;
  EXPECT_EQ(taken, "abcdefghijklmno");  // the keys beyond fifteen are lost

  input.PressButton(kRightButton);
  input.ReleaseButton(kRightButton);
  EXPECT_EQ(input.TakeButtons(), kRightButton);
  EXPECT_EQ(input.TakeButtons(), 0);
  input.PressButton(kLeftButton);
  input.ReleaseAllButtons();
  EXPECT_EQ(input.TakeButtons(), kLeftButton);
  EXPECT_EQ(input.TakeButtons(), 0);
  EXPECT_EQ(input.Wakes(), 2u);
}

}  // namespace
}  // namespace zen
