// Polls, queries and waits of the live backends: every poll shows a changed screen once a
// display frame is due, every wait shows what is still to be shown first, and no wait spins.
#include "backend/live_platform.h"

#include <algorithm>

#include "platform/time_of_day.h"

namespace zen {

namespace {
constexpr double kBellHertz = 800.0;
constexpr double kBellSeconds = 0.1;
}  // namespace

std::string LivePlatform::PollKey() {
  PumpEvents();
  Present();
  keysLooked_ = Current().keys;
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
  pressesLooked_ = Current().presses;
  return {input_.TakeButtons(), pointer_.x(), pointer_.y()};
}

double LivePlatform::Clock() {
  Present();
  return QuantiseToTick(TimeOfDay());
}

double LivePlatform::MsUntilReading(double reading) {
  if (reading == kNoChange) return kNoChange;
  return SecondsUntilReading(reading, TimeOfDay()) * 1000.0 + 1.0;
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
    WaitForEvent(std::max(left, 1.0));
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
  const Counts seen = Current();
  for (double left = deadlineMs - NowMs(); left > 0.0; left = deadlineMs - NowMs()) {
    WaitForEvent(left);
    PumpEvents();
    if (endOnInput && Current() != seen) return;
  }
}

double LivePlatform::Idle(double nextChange) {
  if (HasDisplay()) {
    PumpEvents();
    ShowPending();
    // Input the program has not looked at ends the wait at once; what it has seen and left
    // waiting (a key while it waits for a button, a close it leaves to the main loop) does not.
    if (!UnseenInput()) {
      WaitForEvent(std::min(MsUntilReading(nextChange), SpeakerLookMs() + 1.0));
      PumpEvents();
    }
  }
  return QuantiseToTick(TimeOfDay());
}

void LivePlatform::IdleUntil(double reading) {
  if (!HasDisplay()) return;
  PumpEvents();
  ShowPending();
  WaitUntil(NowMs() + MsUntilReading(reading), true);
}

void LivePlatform::AwaitOtherProgram(double seconds) {
  if (!HasDisplay()) return;
  PumpEvents();
  ShowPending();
  WaitUntil(NowMs() + seconds * 1000.0, true);
}

void LivePlatform::AwaitFrame() {
  if (!HasDisplay()) return;
  PumpEvents();
  ShowPending();
}

LivePlatform::Counts LivePlatform::Current() {
  (void)CloseRequested();
  return {input_.Wakes() - input_.Presses(), input_.Presses(), CloseArrivals()};
}

bool LivePlatform::UnseenInput() {
  const Counts now = Current();
  const bool unseen = now.keys > std::max(keysLooked_, idleAsked_.keys) ||
                      now.presses > std::max(pressesLooked_, idleAsked_.presses) || now.closes > idleAsked_.closes;
  idleAsked_ = now;
  return unseen;
}

void LivePlatform::SyncHostPointer() {
  if (!HasDisplay()) return;
  const bool shown = pointer_.Visible();
  if (hostPointerShown_ == shown) return;
  ShowHostPointer(shown);
  hostPointerShown_ = shown;
}

}  // namespace zen
