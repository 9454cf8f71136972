// A load beside the screen it waits behind: the screen is shown only while a slow load goes on.
#include "frame/slow_load.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace zen {
namespace {

using namespace std::chrono_literals;

TEST(LoadShowingWhenSlow, AQuickLoadShowsNothing) {
  int shown = 0;
  EXPECT_EQ(LoadShowingWhenSlow([] { return 7; }, [&] { ++shown; }, 2000ms), 7);
  EXPECT_EQ(shown, 0);
}

TEST(LoadShowingWhenSlow, ASlowLoadIsShownWhileItGoesOn) {
  // The load goes on until it sees the screen shown, or gives up after a long while.
  std::atomic<bool> shown{false};
  const bool sawShown = LoadShowingWhenSlow(
      [&] {
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
          if (shown) return true;
          std::this_thread::sleep_for(1ms);
        }
        return false;
      },
      [&] { shown = true; }, 10ms);
  EXPECT_TRUE(sawShown);
}

TEST(LoadShowingWhenSlow, AFailedLoadThrowsHere) {
  EXPECT_THROW(LoadShowingWhenSlow([]() -> int { throw std::runtime_error("unreadable"); }, [] {}, 2000ms),
               std::runtime_error);
}

}  // namespace
}  // namespace zen
