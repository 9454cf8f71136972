// Keyboard and mouse of the window: SDL events into the PC's key forms and driver state.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "backend/mouse_pointer.h"
#include "backend/player_input.h"

namespace zen {

// What one key press gives: a key for the buffer, the full-screen switch, or nothing
// (printable keys arrive as text input instead).
struct KeyPress {
  std::optional<std::string> key;
  bool toggleFullscreen = false;
};
KeyPress TranslateKeyDown(const SDL_Keysym& keysym);

// Host events into the player's input: key presses and typed text into PC keys, buttons
// into the driver's bits, and the host pointer into screen pixels.
class SdlInput {
 public:
  // Feeds one event. Returns true when it asks for the full-screen switch.
  bool HandleEvent(const SDL_Event& event, const SDL_Rect& picture, PlayerInput& input, MousePointer& pointer);

  // The last host pointer position in screen pixels, once the pointer has been seen.
  std::optional<SDL_Point> HostPosition() const { return hostPosition_; }

 private:
  std::optional<SDL_Point> hostPosition_;
  // Set when a key press was taken as a key of its own, so the text it also types is dropped.
  bool dropText_ = false;
};

}  // namespace zen
