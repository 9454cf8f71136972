// The browser backend: the game on a canvas, with the page's keyboard and mouse, the
// time of day, WebAudio for the speaker and IndexedDB under the data directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/gamepad.h"
#include "backend/live_platform.h"
#include "browser/browser.h"
#include "browser/browser_backend.h"
#include "browser/canvas_pixels.h"
#include "platform/time_of_day.h"

namespace zen {

class WebPlatform : public LivePlatform {
 public:
  explicit WebPlatform(const WebOptions& options);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  bool HasDisplay() override { return true; }
  MouseResetResult MouseDriverReset() override;
  void Tone(double hertz, double seconds) override { browser::Tone(hertz, seconds); }
  void Present() override;
  void SetIcon(const ScreenArea& area) override;
  void NoteUnsavedGame(bool unsaved) override;
  void NoteTextEntry(bool open) override { browser::TakeTyping(open); }
  bool ShowsMenuSheet() const override { return true; }
  void OfferMenuSheet(const MenuSheet& sheet) override;
  std::optional<MenuSheetChoice> TakeMenuSheetChoice() override;
  double Idle(double nextChange) override;

  // Takes every queued page event into the key buffer and the mouse state.
  void PumpEvents() override;

 private:
  double NowMs() override { return browser::NowMs(); }
  double TimeOfDay() override { return SecondsSinceMidnight(); }
  // One wait in the browser; every wait of the game goes through it.
  void WaitForEvent(double ms) override;
  bool PicturePending() override { return screen_.Version() != shownVersion_; }
  bool SendPicture() override;
  double SoundLeftMs() override { return browser::SoundLeftMs(); }
  void ShowHostPointer(bool shown) override { browser::ShowPointer(shown); }
  void MovePointer(const browser::Event& e);
  // The page runs only while the game waits: a stretch of work that never waits still
  // lets it show the picture and take input every few frames.
  void YieldWhenOverdue();
  // Does what the page's buttons for the player's files asked.
  void ServeFilesRequests();
  // The sheet can no longer choose: the game is elsewhere than waiting on its board.
  void WithdrawMenus();

  PadInput padButtons_;
  StickPointer stick_;
  CanvasPixels canvas_;
  bool noMouse_ = false;
  std::shared_ptr<PageFileActions> fileActions_;
  bool unsaved_ = false;
  // The menus the sheet shows, as last sent, and whether it can choose from them: offered
  // for the main loop's next Idle, and held through its waits; any other wait withdraws them.
  std::string offeredMenus_;
  MenuSheet offeredSheet_;
  bool menusOpen_ = false;
  bool menusOfferedForIdle_ = false;
  bool holdingMenus_ = false;
  std::optional<MenuSheetChoice> menuChoice_;
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  double lastWaitMs_ = 0.0;
};

}  // namespace zen
