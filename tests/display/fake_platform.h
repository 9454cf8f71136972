// A platform for drawing tests: no input, a clock the test sets, counted pointer calls.
#pragma once

#include <string>

#include "platform/platform.h"

namespace zen::test {

// Stands in for the real platform by answering calls with fixed values or doing nothing. The
// exceptions are Clock, which returns whatever the test last stored in clock, and the two pointer
// calls, which only count. Time stands still until a test changes clock, and the idle calls return
// at once without advancing it.
class FakePlatform : public Platform {
 public:
  double clock = 0;
  // Nothing in this class resets the counters, so a test reads them before a step and compares
  // afterwards.
  int shows = 0;
  int hides = 0;

  bool HasDisplay() override { return true; }
  std::string PollKey() override { return ""; }
  MouseResetResult MouseDriverReset() override { return {-1, 2}; }
  void MouseDriverShow() override { ++shows; }
  void MouseDriverHide() override { ++hides; }
  MouseReading MouseDriverStatus() override { return {0, 0, 0}; }
  void MouseDriverSetPosition(int, int) override {}
  void MouseDriverSetHorizontalRange(int, int) override {}
  void MouseDriverSetVerticalRange(int, int) override {}
  double Clock() override { return clock; }
  void Tone(double, double) override {}
  void PlayMusic(std::string_view) override {}
  void Bell() override {}
  void Present() override {}
  void Idle() override {}
  void IdleUntilTick() override {}
  void AwaitFrame() override {}
};

}  // namespace zen::test
