// The browser backend: the game on a canvas, with the page's keyboard and mouse, the
// time of day, WebAudio for the speaker and IndexedDB under the data directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/key_buffer.h"
#include "platform/mouse_pointer.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/web/browser.h"
#include "platform/web/canvas_pixels.h"
#include "platform/web_platform.h"

namespace zen {

class WebPlatform : public Platform {
 public:
  explicit WebPlatform(const WebOptions& options);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  bool HasDisplay() override { return true; }
  std::string PollKey() override;
  MouseResetResult MouseDriverReset() override;
  void MouseDriverShow() override;
  void MouseDriverHide() override;
  MouseReading MouseDriverStatus() override;
  void MouseDriverSetPosition(int x, int y) override { pointer_.SetPosition(x, y); }
  void MouseDriverSetHorizontalRange(int lo, int hi) override { pointer_.SetHorizontalRange(lo, hi); }
  void MouseDriverSetVerticalRange(int lo, int hi) override { pointer_.SetVerticalRange(lo, hi); }
  double Clock() override;
  void Tone(double hertz, double seconds) override;
  void PlayMusic(std::string_view music) override;
  void Bell() override;
  void Present() override;
  void Idle() override;
  void IdleUntilTick() override;
  void AwaitFrame() override;
  void SetIcon(const ScreenArea& area) override;
  void NoteUnsavedGame(bool unsaved) override;
  void NoteTextEntry(bool open) override { browser::TakeTyping(open); }

 private:
  // Takes every queued page event into the key buffer and the mouse state.
  void PumpEvents();
  void MovePointer(const browser::Event& e);
  void ShowNow();
  // Shows what is still to be shown, waiting for the frame to be due when it is not yet.
  void ShowPending();
  bool Pending() const { return screen_.Version() != shownVersion_; }
  // One wait in the browser; every wait of the game goes through it.
  void Wait(double ms, bool endOnInput);
  // The page runs only while the game waits: a stretch of work that never waits still
  // lets it show the picture and take input every few frames.
  void YieldWhenOverdue();
  void SyncPointer();
  // Milliseconds until the clock's next tick, a millisecond late so it surely has come.
  static double MsToNextTick();

  KeyBuffer keys_;
  MousePointer pointer_;
  MusicPlayer music_;
  CanvasPixels canvas_;
  bool noMouse_ = false;
  int buttons_ = 0;
  int pressed_ = 0;  // buttons pressed since the last reading
  unsigned long presses_ = 0;  // key and button presses taken so far
  unsigned long looked_ = 0;   // presses_ when the program last polled or queried
  std::optional<bool> pointerShown_;
  bool unsaved_ = false;
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  double lastShownMs_ = -1e9;
  double lastWaitMs_ = 0.0;
};

}  // namespace zen
