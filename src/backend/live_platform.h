// The waits and the showing of the picture for a backend with a player in front of it (the
// window, the browser). Each such backend supplies only its primitive waits, its events and
// its way of sending pixels; what a poll, a query and each wait do is decided here, once.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "backend/mouse_pointer.h"
#include "backend/music.h"
#include "backend/player_input.h"
#include "platform/platform.h"

namespace zen {

class LivePlatform : public Platform {
 public:
  std::string PollKey() override;
  void MouseDriverShow() override;
  void MouseDriverHide() override;
  MouseReading MouseDriverStatus() override;
  void MouseDriverSetHorizontalRange(int lo, int hi) override { pointer_.SetHorizontalRange(lo, hi); }
  void MouseDriverSetVerticalRange(int lo, int hi) override { pointer_.SetVerticalRange(lo, hi); }
  double Clock() override;
  void PlayMusic(std::string_view music) override;
  void Bell() override;
  void Present() override;
  double Idle(double nextChange) override;
  void IdleUntil(double reading) override;
  void AwaitOtherProgram(double seconds) override;
  void AwaitFrame() override;

  // Takes every event the host has queued into the player's input, the pointer and the
  // backend's own state. Never waits.
  virtual void PumpEvents() = 0;
  const MousePointer& pointer() const { return pointer_; }

 protected:
  // The display's frame, when it is not 60 a second.
  void SetFrameMs(double ms) { frameMs_ = ms; }

  // Milliseconds on a clock that never goes back.
  virtual double NowMs() = 0;
  // The time of day on the host's clock: seconds since local midnight, not yet in ticks.
  // Clock() reads it, and every wait for a reading measures from it.
  virtual double TimeOfDay() = 0;
  // Returns when the host has an event to take (at once when one is queued) or a close
  // signal has come, or after `ms` milliseconds at the latest (never, for infinity); it may
  // return early without cause, never late by design.
  virtual void WaitForEvent(double ms) = 0;
  // Whether the picture on the host differs from the screen.
  virtual bool PicturePending() = 0;
  // Sends the screen to the host; false when no pixel had to go.
  virtual bool SendPicture() = 0;
  // Milliseconds of queued sound still to be played.
  virtual double SoundLeftMs() = 0;
  // Milliseconds until the speaker wants a look: at the end of what it plays, or when the
  // backend lets its device go; infinity when never. A wait ends then at the latest.
  virtual double SpeakerLookMs() {
    const double left = SoundLeftMs();
    return left > 0.0 ? left : kNoChange;
  }
  // The host's own pointer over the picture: shown or hidden.
  virtual void ShowHostPointer(bool shown) = 0;

  // The host's pointer follows the driver's switch.
  void SyncHostPointer();
  // Sends the screen now, whether or not a frame is due.
  void ShowNow();

  PlayerInput input_;
  MousePointer pointer_;

 private:
  // Shows what is still to be shown, waiting for the frame to be due when it is not yet.
  void ShowPending();
  // Milliseconds until Clock() reads `reading`, a millisecond late so it surely does;
  // kNoChange for kNoChange.
  double MsUntilReading(double reading);
  // Waits until the deadline on NowMs(); with endOnInput a new press or a close request
  // ends it early.
  void WaitUntil(double deadlineMs, bool endOnInput);

  MusicPlayer music_;
  double frameMs_ = 1000.0 / 60.0;
  double lastShownMs_ = -std::numeric_limits<double>::infinity();
  // Whether input came that the program has not looked at (a key since it last polled the
  // keyboard, a press since it last queried the buttons, a close request) since the last
  // idle pass asked. Each arrival ends one idle at most, so a loop that never reads keys
  // does not spin on one that waits.
  bool UnseenInput();

  // Keys, presses and close requests so far (signals looked for first): a wait ends at a new one.
  struct Counts {
    unsigned long keys = 0;  // input_.Wakes() that were no button press
    unsigned long presses = 0;
    unsigned long closes = 0;
    bool operator==(const Counts&) const = default;
  };
  Counts Current();

  unsigned long keysLooked_ = 0;     // Current().keys when the program last polled the keyboard
  unsigned long pressesLooked_ = 0;  // Current().presses when it last queried the buttons
  Counts idleAsked_;                 // Current() when an idle pass last asked
  std::optional<bool> hostPointerShown_;
};

}  // namespace zen
