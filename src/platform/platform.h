// The services a backend supplies to the game: keyboard poll, the mouse driver,
// the clock, the speaker, presentation of the screen and the idle wait.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace zen {

// Ends the run from anywhere: thrown by Shutdown, by the fatal start-up failures and
// by the general error rule, caught only by main().
struct ProgramEnd {
  int status;
};

// What the mouse driver's reset service reports: ax 0 = no driver, bx = buttons.
struct MouseResetResult {
  std::int16_t ax;
  std::int16_t bx;
};

// Driver service 3: button mask (bit 0 left, 1 right, 2 middle) and pointer position.
struct MouseReading {
  int buttons;
  int x;
  int y;
};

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
  virtual void MouseDriverSetPosition(int x, int y) = 0;           // 4
  virtual void MouseDriverSetHorizontalRange(int lo, int hi) = 0;  // 7
  virtual void MouseDriverSetVerticalRange(int lo, int hi) = 0;    // 8

  // Seconds since midnight in steps of 1/18.2 s, wrapping at midnight.
  virtual double Clock() = 0;

  // Speaker. Tone and Bell return at once (tones follow one another without a gap);
  // PlayMusic returns when the music string has been played to its end.
  virtual void Tone(double hertz, double seconds) = 0;
  virtual void PlayMusic(std::string_view music) = 0;
  virtual void Bell() = 0;

  // Shows the screen if it changed since it was last shown.
  virtual void Present() = 0;
  // Called by a loop whose pass had nothing to do: presents, then waits for the next
  // input or the next clock tick, whichever comes first.
  virtual void Idle() = 0;

  // True once the player asked the window to close; reading it clears it.
  virtual bool TakeCloseRequest() = 0;

 protected:
  Screen screen_;
};

}  // namespace zen
