// The speaker: square waves without clicks, exact lengths, and music played to its end.
#include "window/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "support/sdl_fixture.h"

namespace zen {
namespace {

constexpr int kRate = 48000;

std::vector<float> Render(ToneGenerator& g, int count) {
  std::vector<float> out(count);
  g.Fill(out.data(), count);
  return out;
}

TEST(ToneGenerator, ToneRunStartsAndEndsWithARamp) {
  ToneGenerator g(kRate);
  g.Add(440.0, 0.05);
  const std::vector<float> out = Render(g, kRate / 10);
  float peak = 0.0f;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  ASSERT_GT(peak, 0.05f);
  EXPECT_LT(peak, 0.5f);  // a moderate volume
  // Sound begins softly rather than with a full step.
  EXPECT_LT(std::fabs(out[0]), peak * 0.1f);
  // Over the last samples of the run it fades instead of stopping dead.
  const int end = kRate / 20;
  EXPECT_GT(std::fabs(out[end + 10]), 0.0f);
  EXPECT_LT(std::fabs(out[end + 10]), peak);
  // And then it is silent, and the generator is idle.
  for (int i = end + kRate / 200; i < static_cast<int>(out.size()); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_FALSE(g.Busy());
}

TEST(ToneGenerator, TonesFollowOneAnotherWithTheWaveUnbroken) {
  ToneGenerator split(kRate);
  ToneGenerator whole(kRate);
  for (int i = 0; i < 7; ++i) split.Add(137.0, 0.1 / 18.2);
  whole.Add(137.0, 0.7 / 18.2);
  const std::vector<float> a = Render(split, 3000);
  const std::vector<float> b = Render(whole, 3000);
  for (int i = 0; i < 3000; ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << i;
}

TEST(ToneGenerator, ASoundAfterSilenceStartsOnItsWavesStart) {
  // Two link tones apart sound alike, whatever phase the first ended on.
  ToneGenerator g(kRate);
  g.Add(137.0, 0.0503);
  g.Add(0.0, 0.05);
  g.Add(137.0, 0.0503);
  const std::vector<float> out = Render(g, kRate * 3 / 10);
  const int second = static_cast<int>(0.0503 * kRate + 0.05 * kRate);
  for (int i = 0; i < kRate / 20; ++i) ASSERT_FLOAT_EQ(out[second + i], out[i]) << i;
}

TEST(ToneGenerator, ShortTonesKeepTheirTotalLength) {
  // The undo sweep: 34 tones of a tenth of a tick, each 263.7 samples long.
  ToneGenerator g(kRate);
  for (int k = 1; k <= 100; k += 3) g.Add(k + 37.0, 0.1 / 18.2);
  EXPECT_NEAR(g.QueuedSeconds(), 3.4 / 18.2, 1.0 / kRate);
  g.Add(0.0, 0.5);  // a pause queues time but makes no sound
  EXPECT_NEAR(g.QueuedSeconds(), 3.4 / 18.2 + 0.5, 1.0 / kRate);
}

// Whether SDL's audio ends within half a second in the game's own waits, each of which may
// last a second: the speaker asks for the wake that ends it. SDL's audio is started and ended
// on the game's thread alone, never behind its back.
bool AudioEndsInTheGamesWaits(SdlPlatform& platform) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform.Idle(platform.Clock() + 1.0);
  }
  return true;
}

TEST(SdlSpeaker, HoldsTheDeviceAndSdlsAudioOnlyWhileASoundPlays) {
  auto platform = MakeDummyPlatform(1);
  // A silent game holds no sound device.
  EXPECT_FALSE(platform->audio().IsOpen());
  platform->Idle(platform->Clock() + 0.1);
  EXPECT_FALSE(platform->audio().IsOpen());
  using Clock = std::chrono::steady_clock;

  auto start = Clock::now();
  platform->Tone(220.0, 0.3);
  if (!platform->audio().IsOpen()) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
  // The tone, behind a few milliseconds of silence that a new stream may lose.
  EXPECT_GT(platform->audio().QueuedSeconds(), 0.3);
  EXPECT_LT(platform->audio().QueuedSeconds(), 0.31);
  EXPECT_TRUE(platform->audio().Playing());

  // The fanfare (0.875 s) starts after the tone that is still playing, and the device is
  // let go of as it ends.
  start = Clock::now();
  platform->PlayMusic("<l8cl16cl4g>");
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(took, 0.9);
  EXPECT_LT(took, 3.0);
  EXPECT_FALSE(platform->audio().IsOpen());
  // While the game does not wake, nothing else ends SDL's audio.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(AudioEndsInTheGamesWaits(*platform));

  // The next sound takes it again, at once; a wait that names no moment ends with the
  // sound, and lets the device and SDL's audio go.
  start = Clock::now();
  platform->Bell();
  EXPECT_TRUE(platform->audio().IsOpen());
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_NEAR(platform->audio().QueuedSeconds(), 0.1, 0.01);
  while (platform->audio().IsOpen()) platform->Idle(kNoChange);
  const double played = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(played, 0.1);
  EXPECT_LT(played, 1.0);
  EXPECT_TRUE(AudioEndsInTheGamesWaits(*platform));
}

}  // namespace
}  // namespace zen
