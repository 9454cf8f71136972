// The windowed backend: window, keyboard, mouse, clock and speaker through SDL.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mouse_pointer.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl_platform.h"

namespace zen {

// Starts SDL's video on construction and ends SDL last, after the window and the sound
// device. Sound is started only when the game first makes one.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool video() const { return video_; }
  bool StartAudio();

 private:
  bool video_ = false;
};

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const SdlOptions& options);

  bool HasDisplay() override;
  std::string PollKey() override;
  MouseResetResult MouseDriverReset() override;
  void MouseDriverShow() override;
  void MouseDriverHide() override;
  MouseReading MouseDriverStatus() override;
  void MouseDriverSetPosition(int x, int y) override;
  void MouseDriverSetHorizontalRange(int lo, int hi) override;
  void MouseDriverSetVerticalRange(int lo, int hi) override;
  double Clock() override;
  void Tone(double hertz, double seconds) override;
  void PlayMusic(std::string_view music) override;
  void Bell() override;
  void Present() override;
  void Idle() override;
  void IdleUntilTick() override;
  void AwaitFrame() override;
  void SetIcon(const ScreenArea& area) override { video_.SetIcon(screen_, area); }

  // Takes every waiting window event into the key buffer, the mouse state and the window.
  void PumpEvents();
  SdlVideo& video() { return video_; }
  SdlAudio& audio() { return audio_; }
  const MousePointer& pointer() const { return pointer_; }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void SyncHostCursor();
  // Shows what is still to be shown, waiting for the frame to be due when it is not yet.
  void ShowPending();
  void ShowNow();
  // Sleeps until an event arrives or `ms` milliseconds have passed.
  void WaitForEvents(int ms);
  void WaitUntil(TimePoint deadline, bool endOnInput);
  // Key and button presses, typed text and close requests taken so far.
  unsigned long Wakes() const { return input_.InputEvents() + closeEvents_; }
  // Opens the sound device the first time a sound is made.
  bool StartAudio();

  SdlSession session_;
  SdlVideo video_;
  DisplayLossWatch displayLoss_;
  SdlAudio audio_;
  SdlInput input_;
  MousePointer pointer_;
  MusicPlayer music_;
  bool display_ = false;
  bool noMouse_ = false;
  bool blockingWait_ = false;
  bool audioTried_ = false;
  unsigned long closeEvents_ = 0;
  unsigned long looked_ = 0;  // Wakes() when the program last polled or queried
  std::optional<bool> hostCursorShown_;
  std::chrono::steady_clock::duration frame_;
  TimePoint lastShown_{};
};

}  // namespace zen
