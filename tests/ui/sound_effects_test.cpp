// PlayEffect: the tones, sweeps and fanfare of every effect number, and sound off.
#include "ui/sound_effects.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;

// Lengths are given in ticks of the PC timer, about 18.2 a second, so one tick is roughly 55 ms.
constexpr double kTick = 1.0 / 18.2;

// Each step adds 30 Hz to 130, so effect 4 gives 130 + 3 * 30 = 220. A fresh FakeApp for each
// effect keeps the recorded tones apart.
TEST(PlayEffect, LinkTonesRiseWithTheLinks) {
  const double hertz[] = {130, 160, 190, 220, 250, 280};
  for (int effect = 1; effect <= 6; ++effect) {
    FakeApp f;
    f.ui.SoundOn = 1;
    PlayEffect(f.app, effect);
    ASSERT_EQ(f.platform.tones.size(), 1u) << effect;
    EXPECT_DOUBLE_EQ(f.platform.tones[0].hertz, hertz[effect - 1]);
    EXPECT_DOUBLE_EQ(f.platform.tones[0].seconds, 2 * kTick);
    EXPECT_TRUE(f.platform.music.empty());
  }
}

TEST(PlayEffect, UndoAndRedoSweeps) {
  // Both sweeps take 33 steps of 3 Hz, which makes 34 tones: 38 + 99 = 137 and 136 - 99 = 37. The
  // falling one is not the mirror of the rising one, as each end lies 1 Hz lower. At 0.1 tick a
  // tone, a sweep lasts 3.4 ticks, about 0.19 s.
  struct Case {
    int effect;
    double first, last, step;
  } const cases[] = {{7, 38, 137, 3}, {8, 136, 37, -3}};
  for (const Case& c : cases) {
    FakeApp f;
    f.ui.SoundOn = 1;
    PlayEffect(f.app, c.effect);
    const auto& tones = f.platform.tones;
    ASSERT_EQ(tones.size(), 34u) << c.effect;
    EXPECT_DOUBLE_EQ(tones.front().hertz, c.first);
    EXPECT_DOUBLE_EQ(tones.back().hertz, c.last);
    for (std::size_t i = 0; i < tones.size(); ++i) {
      EXPECT_DOUBLE_EQ(tones[i].hertz, c.first + c.step * static_cast<double>(i));
      EXPECT_DOUBLE_EQ(tones[i].seconds, 0.1 * kTick);
    }
  }
}

TEST(PlayEffect, FanfareIsTheMusicString) {
  FakeApp f;
  f.ui.SoundOn = 1;
  PlayEffect(f.app, 0);
  ASSERT_EQ(f.platform.music.size(), 1u);
  EXPECT_EQ(f.platform.music[0], "<l8cl16cl4g>");
  EXPECT_TRUE(f.platform.tones.empty());
}

TEST(PlayEffect, SilentForOtherNumbersAndWithSoundOff) {
  // With sound on, 9 and -1 lie just outside the range 0 to 8. With sound off, the fanfare, a link
  // tone and both sweeps are each tried.
  struct Case {
    int soundOn, effect;
  } const cases[] = {{1, 9}, {1, -1}, {1, 32767}, {0, 0}, {0, 4}, {0, 7}, {0, 8}};
  for (const Case& c : cases) {
    FakeApp f;
    f.ui.SoundOn = static_cast<std::int16_t>(c.soundOn);
    PlayEffect(f.app, c.effect);
    EXPECT_TRUE(f.platform.tones.empty()) << c.soundOn << "/" << c.effect;
    EXPECT_TRUE(f.platform.music.empty()) << c.soundOn << "/" << c.effect;
    EXPECT_EQ(f.platform.bells, 0);
  }
}

}  // namespace
}  // namespace zen
