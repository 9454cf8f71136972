// The Platform every unit test above the platform runs on: scripted keys and mouse, a clock
// the test sets or each idle moves on, and every sound and pointer call recorded; and an App
// built around it.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc_timer.h"
#include "state/app.h"

namespace zen::test {

// Thrown when code under test keeps idling: a dialog that never stops waiting.
struct FakeStall : std::runtime_error {
  FakeStall() : std::runtime_error("waited too long for input") {}
};

class FakePlatform : public Platform {
 public:
  struct ToneCall {
    double hertz;
    double seconds;
  };

  // Keys handed out one per PollKey; buttons and pointer as the driver reports them.
  std::deque<std::string> keys;
  int buttons = 0;
  int x = 0, y = 0;
  // Runs on every Idle, after the clock moved on: the player acting while the program waits.
  std::function<void(FakePlatform&, int idleCount)> onIdle;
  int idleLimit = 1000;
  // Runs at every button read; and, when set, the clock moves on at every reading, so that
  // timed pauses end without any waiting pass.
  std::function<void(FakePlatform&)> onStatus;
  bool clockRuns = false;

  int idleCount = 0;
  int bells = 0;
  int shows = 0;
  int hides = 0;
  double clock = 36000.0;
  std::vector<ToneCall> tones;
  std::vector<std::string> music;
  std::vector<bool> textEntry;  // every NoteTextEntry, in order

  bool HasDisplay() override { return true; }
  std::string PollKey() override {
    if (keys.empty()) return "";
    std::string k = std::move(keys.front());
    keys.pop_front();
    return k;
  }
  MouseResetResult MouseDriverReset() override { return {-1, 2}; }
  void MouseDriverShow() override { ++shows; }
  void MouseDriverHide() override { ++hides; }
  MouseReading MouseDriverStatus() override {
    if (onStatus) onStatus(*this);
    return {buttons, x, y};
  }
  void MouseDriverSetHorizontalRange(int, int) override {}
  void MouseDriverSetVerticalRange(int, int) override {}
  double Clock() override {
    if (clockRuns) clock += kTickSeconds;
    return clock;
  }
  void Tone(double hertz, double seconds) override { tones.push_back({hertz, seconds}); }
  void PlayMusic(std::string_view m) override { music.emplace_back(m); }
  void Bell() override { ++bells; }
  void Present() override {}
  double Idle(double /*nextChange*/) override {
    if (++idleCount > idleLimit) throw FakeStall();
    clock += kTickSeconds;
    if (onIdle) onIdle(*this, idleCount);
    return clock;
  }
  void IdleUntil(double reading) override { Idle(reading); }
  void AwaitFrame() override {}
  void NoteTextEntry(bool open) override { textEntry.push_back(open); }
  // The player closes the window.
  void Close() { RequestClose(); }
};

// The whole program state around a FakePlatform, its screen in graphics mode.
struct FakeApp {
  FakePlatform platform;
  FileSystem files{std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path()};
  Random random{1};
  GameState game;
  Preferences prefs;
  InterfaceState ui;
  App app{platform, platform.screen(), files, random, game, prefs, ui};

  FakeApp() {
    platform.screen().SetGraphicsMode();
    platform.screen().Clear();
  }
  Screen& screen() { return platform.screen(); }
};

}  // namespace zen::test
