// Keyboard and mouse of the window: SDL events into the PC's key forms and driver state.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/key_buffer.h"
#include "platform/mouse_pointer.h"

namespace zen {

// What one key press gives: a key for the buffer, the full-screen switch, or nothing
// (printable keys arrive as text input instead).
struct KeyPress {
  std::optional<std::string> key;
  bool toggleFullscreen = false;
};
KeyPress TranslateKeyDown(const SDL_Keysym& keysym);

// The PC scan code of the key at this position for Alt+key, or 0.
int AltScanCode(SDL_Scancode scancode);

class SdlInput {
 public:
  // Feeds one event. Returns true when it asks for the full-screen switch.
  bool HandleEvent(const SDL_Event& event, const SDL_Rect& picture, MousePointer& pointer);

  std::string PollKey() { return keys_.Pop(); }
  bool KeyWaiting() const { return !keys_.Empty(); }
  // The driver's button mask: a button pressed since the last reading counts as down
  // once, even when it was released again before this reading.
  int TakeButtons() {
    const int mask = buttons_ | pressed_;
    pressed_ = 0;
    return mask;
  }
  // Counts the key presses, typed text and button presses taken so far.
  unsigned long InputEvents() const { return inputEvents_; }
  // The last host pointer position in screen pixels, once the pointer has been seen.
  std::optional<SDL_Point> HostPosition() const { return hostPosition_; }

 private:
  KeyBuffer keys_;
  int buttons_ = 0;
  int pressed_ = 0;  // buttons pressed since the last reading
  unsigned long inputEvents_ = 0;
  std::optional<SDL_Point> hostPosition_;
  // Set when a key press was taken as a key of its own, so the text it also types is dropped.
  bool dropText_ = false;
};

}  // namespace zen
