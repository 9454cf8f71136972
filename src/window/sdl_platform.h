// The windowed backend: window, keyboard, mouse, clock and speaker through SDL.
#pragma once

#include <SDL.h>

#include <filesystem>

#include "backend/live_platform.h"
#include "platform/time_of_day.h"
#include "window/display_loss.h"
#include "window/event_wait.h"
#include "window/sdl_audio.h"
#include "window/sdl_gamepad.h"
#include "window/sdl_input.h"
#include "window/sdl_video.h"
#include "window/window_backend.h"

namespace zen {

// Starts SDL's video on construction and ends SDL last, after the window and the sound
// device. SDL's sound is started by the device, only while a sound plays.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool video() const { return video_; }

 private:
  bool video_ = false;
};

class SdlPlatform : public LivePlatform {
 public:
  explicit SdlPlatform(const SdlOptions& options);

  bool HasDisplay() override;
  MouseResetResult MouseDriverReset() override;
  void Tone(double hertz, double seconds) override;
  void SetIcon(const ScreenArea& area) override { video_.SetIcon(screen_, area); }
  // A pad has no keys to type a name with: its D-pad types while a line is asked for.
  void NoteTextEntry(bool open) override { pads_.SetTyping(open); }

  // Takes every waiting window event into the key buffer, the mouse state and the window.
  void PumpEvents() override;
  SdlVideo& video() { return video_; }
  SdlAudio& audio() { return audio_; }

 protected:
  // Sleeps until an event or a close signal arrives or `ms` milliseconds have passed.
  void WaitForEvent(double ms) override;

 private:
  double NowMs() override;
  double TimeOfDay() override { return SecondsSinceMidnight(); }
  bool PicturePending() override { return video_.Pending(screen_); }
  bool SendPicture() override { return video_.Show(screen_); }
  double SoundLeftMs() override;
  double SpeakerLookMs() override;
  void ShowHostPointer(bool shown) override;
  // Opens the sound device for a sound; the first time without one says so.
  bool StartAudio();
  // Shows the tiles in the other set of colours, kept for the next start.
  void SwitchColours();
  // Moves the pointer as far as the gamepad's stick took it, the host's pointer with it.
  void MovePointerByStick();

  SdlSession session_;
  SdlVideo video_;
  DisplayLossWatch displayLoss_;
  EventWait eventWait_;
  SdlAudio audio_;
  SdlInput sdlInput_;
  SdlGamepads pads_;
  std::filesystem::path settingsFile_;
  double frameMs_ = 0.0;
  bool padsTried_ = false;
  bool display_ = false;
  bool noMouse_ = false;
  bool audioTried_ = false;
  bool soundDevice_ = false;  // the first sound found a device
};

}  // namespace zen
