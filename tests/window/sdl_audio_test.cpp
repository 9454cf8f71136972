// The speaker: square waves without clicks, exact lengths, and music played to its end.
#include "window/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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

TEST(ToneGenerator, ShortTonesKeepTheirTotalLength) {
  // The undo sweep: 34 tones of a tenth of a tick, each 263.7 samples long.
  ToneGenerator g(kRate);
  for (int k = 1; k <= 100; k += 3) g.Add(k + 37.0, 0.1 / 18.2);
  EXPECT_NEAR(g.QueuedSeconds(), 3.4 / 18.2, 1.0 / kRate);
  g.Add(0.0, 0.5);  // a pause queues time but makes no sound
  EXPECT_NEAR(g.QueuedSeconds(), 3.4 / 18.2 + 0.5, 1.0 / kRate);
}

TEST(SdlSpeaker, OpensAtTheFirstSoundPausesWhenSilentAndLetsGoWhenQuiet) {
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
  EXPECT_GT(platform->audio().QueuedSeconds(), 0.2);
  EXPECT_TRUE(platform->audio().Playing());

  // The fanfare (0.875 s) starts after the tone that is still playing.
  start = Clock::now();
  platform->PlayMusic("<l8cl16cl4g>");
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(took, 0.9);
  EXPECT_LT(took, 3.0);
  EXPECT_FALSE(platform->audio().Busy());
  EXPECT_FALSE(platform->audio().Playing());

  platform->Bell();
  EXPECT_NEAR(platform->audio().QueuedSeconds(), 0.1, 0.02);
  EXPECT_TRUE(platform->audio().Playing());
  // A wait that names no moment still ends with the sound, which pauses the device, and
  // again after a quiet spell of three seconds, which closes it and its thread.
  while (platform->audio().Busy()) platform->Idle(kNoChange);
  EXPECT_FALSE(platform->audio().Playing());
  EXPECT_TRUE(platform->audio().IsOpen());
  start = Clock::now();
  while (platform->audio().IsOpen()) platform->Idle(kNoChange);
  const double quiet = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(quiet, 2.9);
  EXPECT_LT(quiet, 3.5);
  // The next sound takes it again, at once.
  start = Clock::now();
  platform->Tone(330.0, 0.2);
  EXPECT_TRUE(platform->audio().IsOpen());
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_NEAR(platform->audio().QueuedSeconds(), 0.2, 0.02);
}

}  // namespace
}  // namespace zen
