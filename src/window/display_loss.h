// The X server going away under the window: a last action before the run ends.
#pragma once

#include <SDL.h>

#include <functional>

namespace zen {

// While it is started, a broken connection to the X server runs `action` and then ends the
// process with status 1 at once (Xlib would end it anyway, without the action). Does nothing
// on other video drivers. One watch at a time: starting another replaces it.
class DisplayLossWatch {
 public:
  DisplayLossWatch() = default;
  ~DisplayLossWatch();
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

  void Start(SDL_Window* window, std::function<void()> action);

 private:
  std::function<void()> action_;
};

}  // namespace zen
