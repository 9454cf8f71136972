// The services a backend supplies to the game: keyboard poll, the mouse driver,
// the clock, the speaker, presentation of the screen and the idle wait.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/menu_sheet.h"
#include "platform/signals.h"
#include "screen/screen.h"

namespace zen {

// Ends the run from anywhere: thrown by Shutdown, by the fatal start-up failures, by the
// general error rule and by the headless backend when its script ends or fails; caught only in
// frame/program.cpp (RunGame, and RunProgram before the game's state exists), whose status
// main() returns.
struct ProgramEnd {
  int status;
};

// What the mouse driver's reset service reports: ax 0 = no driver, bx = buttons.
struct MouseResetResult {
  std::int16_t ax;
  std::int16_t bx;
};

// The button bits of the driver's mask, and the buttons a driver with a mouse reports.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
inline constexpr int kMouseButtons = 3;

// Driver service 3: button mask (kLeftButton, kRightButton, kMiddleButton) and pointer position.
struct MouseReading {
  int buttons;
  int x;
  int y;
};

// The next change of a loop that only input can change: its waits never end on the clock.
inline constexpr double kNoChange = std::numeric_limits<double>::infinity();

class Platform {
 public:
  virtual ~Platform() = default;

  Screen& screen() { return screen_; }

  // False when there is no display at all (the game then ends with its VGA message).
  virtual bool HasDisplay() = 0;

  // Never waits: "" when no key is waiting, one character, or "\0" + scan code.
  virtual std::string PollKey() = 0;

  // The PC mouse driver, by service number.
  virtual MouseResetResult MouseDriverReset() = 0;                 // 0
  virtual void MouseDriverShow() = 0;                              // 1
  virtual void MouseDriverHide() = 0;                              // 2
  virtual MouseReading MouseDriverStatus() = 0;                    // 3
  virtual void MouseDriverSetHorizontalRange(int lo, int hi) = 0;  // 7
  virtual void MouseDriverSetVerticalRange(int lo, int hi) = 0;    // 8

  // Seconds since midnight in steps of 1/18.2 s, wrapping at midnight.
  virtual double Clock() = 0;

  // Speaker. Tone and Bell return at once (tones follow one another without a gap);
  // PlayMusic returns when the music string has been played to its end.
  virtual void Tone(double hertz, double seconds) = 0;
  virtual void PlayMusic(std::string_view music) = 0;
  virtual void Bell() = 0;

  // Presentation: every key poll, mouse query and clock read shows the screen when its
  // picture differs from the one last shown, at most once per display frame, and every
  // wait shows what is still to be shown first.
  // Shows a changed screen now if a frame is due; never waits.
  virtual void Present() = 0;
  // Called by a loop whose pass had nothing to do: shows the screen, then waits for the
  // next input or close request, or until Clock() reads `nextChange` (the first moment the
  // loop would do something without input; kNoChange when only input can change anything).
  // Returns what Clock() reads as the wait ends: the input that ended it came at that time.
  virtual double Idle(double nextChange) = 0;
  // For loops that wait on the clock and read no input: shows the screen, then waits until
  // Clock() reads `reading`; a new key press or button press, or a close request, ends the
  // wait early.
  virtual void IdleUntil(double reading) = 0;
  // For a wait on another program (a lock it holds), which runs in real time: shows the
  // screen, then waits `seconds`; a new key press or button press, or a close request, ends
  // the wait early. A backend whose clock is virtual waits that long in real time as well.
  virtual void AwaitOtherProgram(double seconds);
  // Shows a changed screen, first waiting for the next display frame when one has been
  // shown in this frame already: a loop that calls it after each step shows every step.
  virtual void AwaitFrame() = 0;
  // The window's icon, taken from a part of the screen (colour 0 transparent).
  virtual void SetIcon(const ScreenArea& /*area*/) {}
  // Whether ending now would lose a game the player is asked to save: a close the game
  // sees asks its save question, and a page the browser is about to leave warns instead.
  virtual void NoteUnsavedGame(bool /*unsaved*/) {}
  // Whether a text entry field is open: the page then brings up a phone's on-screen
  // keyboard, whose characters reach the game as keys.
  virtual void NoteTextEntry(bool /*open*/) {}
  // Whether the backend shows the menus beside the screen as well (the page's menu sheet).
  virtual bool ShowsMenuSheet() const { return false; }
  // The menus as they are while the main loop waits on the board, shown beside the screen
  // until the next wait that is not that one: meanwhile the sheet chooses nothing.
  virtual void OfferMenuSheet(const MenuSheet& /*sheet*/) {}
  // The item the player chose on the sheet since the last look, if any; never waits.
  virtual std::optional<MenuSheetChoice> TakeMenuSheetChoice() { return std::nullopt; }

  // A close request (the window's close button, SIGTERM, SIGINT or SIGHUP) stays pending
  // until the main loop takes it; while it is pending every wait of the game ends at once.
  bool CloseRequested();
  // Reads and clears a pending close request: the strongest kind that came since the last take.
  CloseKind TakeCloseRequest();

  // What to do when the display goes away under the game, just before the run ends with
  // status 1: it must not throw, draw or wait.
  void SetDisplayLostAction(std::function<void()> action) { displayLost_ = std::move(action); }

 protected:
  // The backend's own close request (the window's close button, a script's `close`).
  void RequestClose() { Note(CloseKind::Window); }
  // How many close requests have come in so far, signals included once CloseRequested or
  // TakeCloseRequest has looked for them.
  unsigned long CloseArrivals() const { return closeArrivals_; }
  void RunDisplayLostAction() {
    if (displayLost_) displayLost_();
  }

  Screen screen_;

 private:
  void Note(CloseKind kind) {
    if (kind == CloseKind::None) return;
    ++closeArrivals_;
    if (kind > closePending_) closePending_ = kind;
  }

  CloseKind closePending_ = CloseKind::None;
  unsigned long closeArrivals_ = 0;
  std::function<void()> displayLost_;
};

}  // namespace zen
