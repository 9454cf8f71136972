// Polls, queries and waits of the live backends: every poll shows a changed screen once a
// display frame is due, every wait shows what is still to be shown first, and no wait spins.
#include "platform/live_platform.h"

#include <algorithm>

#include "platform/time_of_day.h"

namespace zen {

namespace {
constexpr double kBellHertz = 800.0;
constexpr double kBellSeconds = 0.1;
// The longest single wait while music plays, so its end is seen within a frame or so.
constexpr double kMusicSliceMs = 20.0;

// Milliseconds until the clock's next tick, a millisecond late so it surely has come.
double MsToNextTick() { return SecondsToNextTick(SecondsSinceMidnight()) * 1000.0 + 1.0; }
}  // namespace

std::string LivePlatform::PollKey() {
  PumpEvents();
  Present();
  looked_ = input_.Wakes();
  return input_.TakeKey();
}

void LivePlatform::MouseDriverShow() {
  pointer_.Show();
  SyncHostPointer();
}

void LivePlatform::MouseDriverHide() {
  pointer_.Hide();
  SyncHostPointer();
}

MouseReading LivePlatform::MouseDriverStatus() {
  PumpEvents();
  Present();
  looked_ = input_.Wakes();
  return {input_.TakeButtons(), pointer_.x(), pointer_.y()};
}

double LivePlatform::Clock() {
  Present();
  return QuantiseToTick(SecondsSinceMidnight());
}

void LivePlatform::PlayMusic(std::string_view music) {
  for (const MusicNote& note : music_.Parse(music)) {
    Tone(note.hertz, note.sounding);
    Tone(0.0, note.silence);
  }
  // Wait for the end, keeping the picture and the host alive; input stays for later.
  for (double left = SoundLeftMs(); left > 0.0; left = SoundLeftMs()) {
    PumpEvents();
    ShowPending();
    WaitForEvent(std::clamp(left, 1.0, kMusicSliceMs));
  }
}

void LivePlatform::Bell() { Tone(kBellHertz, kBellSeconds); }

void LivePlatform::ShowNow() {
  if (SendPicture()) lastShownMs_ = NowMs();
}

void LivePlatform::Present() {
  if (!HasDisplay() || !PicturePending()) return;
  if (NowMs() - lastShownMs_ >= frameMs_) ShowNow();
}

void LivePlatform::ShowPending() {
  if (!HasDisplay() || !PicturePending()) return;
  WaitUntil(lastShownMs_ + frameMs_, false);
  ShowNow();
}

void LivePlatform::WaitUntil(double deadlineMs, bool endOnInput) {
  const unsigned long seen = input_.Wakes();
  for (double left = deadlineMs - NowMs(); left > 0.0; left = deadlineMs - NowMs()) {
    WaitForEvent(left);
    PumpEvents();
    if (endOnInput && input_.Wakes() != seen) return;
  }
}

void LivePlatform::Idle() {
  if (!HasDisplay()) return;
  PumpEvents();
  ShowPending();
  // Input that came since the program last looked ends the wait at once; input it has
  // seen and left waiting (a key while it waits for a button) does not, or it would spin.
  if (input_.Wakes() != looked_) {
    looked_ = input_.Wakes();
    return;
  }
  WaitForEvent(MsToNextTick());
  PumpEvents();
}

void LivePlatform::IdleUntilTick() {
  if (!HasDisplay()) return;
  PumpEvents();
  ShowPending();
  WaitUntil(NowMs() + MsToNextTick(), true);
}

void LivePlatform::AwaitFrame() {
  if (!HasDisplay()) return;
  PumpEvents();
  ShowPending();
}

void LivePlatform::SyncHostPointer() {
  if (!HasDisplay()) return;
  const bool shown = pointer_.Visible();
  if (hostPointerShown_ == shown) return;
  ShowHostPointer(shown);
  hostPointerShown_ = shown;
}

}  // namespace zen
