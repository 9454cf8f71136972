// The time of day in 1/18.2 s ticks.
#include "platform/time_of_day.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/sdl_fixture.h"
#include "waiting.h"

namespace zen {
namespace {

// Checks how seconds since midnight become ticks, first on fixed and swept times, then through the
// platform's clock, which must agree with QuantiseToTick of the real time. A reading is the start
// of its tick, so waits end on tick boundaries.
constexpr double kTick = 1.0 / 18.2;

TEST(SdlClock, TimesFallToTheStartOfTheirTick) {
  struct Case {
    double seconds, expected;
  };
  const Case cases[] = {
      {0.0, 0.0},
      {0.05, 0.0},
      {1.5 * kTick, kTick},
      {1.0, 18 * kTick},  // 18.2 ticks into the second: tick 18
      {3600.0 + 0.01, std::floor(3600.01 * 18.2) / 18.2},
      {86399.999, std::floor(86399.999 * 18.2) / 18.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_NEAR(QuantiseToTick(c.seconds), c.expected, 1e-9);
  }
  EXPECT_LT(QuantiseToTick(86399.999), 86400.0);
  EXPECT_EQ(QuantiseToTick(86400.0), 0.0);  // midnight starts the day again
}

TEST(SdlClock, EveryTimeIsAWholeTickAndTheNextTickIsNear) {
  // The step is about 18147.64 ticks, so the samples fall at varied points within a tick.
  for (double s = 0.0; s < 86400.0; s += 997.123) {
    const double q = QuantiseToTick(s);
    EXPECT_LE(q, s);
    EXPECT_LT(s - q, kTick + 1e-9);
    EXPECT_NEAR(q * 18.2, std::round(q * 18.2), 1e-6);
    const double next = SecondsToNextTick(s);
    EXPECT_GT(next, 0.0);
    EXPECT_LE(next, kTick + 1e-9);
    EXPECT_NEAR(q + (s - q) + next, q + kTick, 1e-6);
  }
}

TEST(SdlClock, AWaitForAReadingLastsUntilTheTickThatShowsIt) {
  struct Case {
    const char* what;
    double reading, now, expected;
  };
  // At 99.5 s the clock is in tick 1810 (99.5 * 18.2 = 1810.9). 100.03 lies inside tick 1820, so
  // the clock first reaches it at tick 1821; a reading already shown waits for tick 1811, about
  // 5.5 ms. Past the day's end, the wait stops at midnight.
  const Case cases[] = {
      {"a reading on a tick", 1820 * kTick, 99.5, 1820 * kTick - 99.5},
      {"a reading within a tick", 100.03, 99.5, 1821 * kTick - 99.5},
      {"a reading the clock shows already", 99.0, 99.5, 1811 * kTick - 99.5},
      {"the reading of this very tick", 1810 * kTick, 99.5, 1811 * kTick - 99.5},
      {"a reading past the day's end", 86400.5, 86399.9, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(SecondsUntilReading(c.reading, c.now), c.expected, 1e-6);
  }
}

TEST(SdlClock, ThePlatformClockIsTheTimeOfDayInTicks) {
  auto platform = MakeDummyPlatform(1);
  for (int i = 0; i < 3; ++i) {
    const double before = QuantiseToTick(SecondsSinceMidnight());
    const double read = platform->Clock();
    const double after = QuantiseToTick(SecondsSinceMidnight());
    EXPECT_NEAR(read * 18.2, std::round(read * 18.2), 1e-6);
    // Ticks may pass between the three calls, so the reading is bracketed; across midnight the
    // bracket would be upside down.
    if (after >= before) {  // unless midnight passed in between
      EXPECT_GE(read, before);
      EXPECT_LE(read, after);
    }
    // On to the next tick.
    ASSERT_TRUE(WaitFor([&] { return platform->Clock() != read; }));
  }
}

}  // namespace
}  // namespace zen
