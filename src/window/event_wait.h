// The window's sleep until its next event: on X, on the server's connection and on the close
// signals together (on Windows, on the thread's messages and the close signals' event), so
// nothing but an event, a signal or the deadline wakes the game.
#pragma once

#include <SDL.h>

#include <vector>

namespace zen {

class EventWait {
 public:
  // On X the wait is on the window's own connection. Other drivers that can sleep until
  // their next event do it through SDL, which a signal does not wake, so such waits are
  // cut short to see one; the rest (SDL's stand-in drivers) are looked at every few
  // milliseconds.
  void Start(SDL_Window* window, const char* driver);
  // Returns when an event is there to take, one of `devices` (the gamepads' files) is
  // readable or a close signal has come, or after `ms` milliseconds (infinity: never).
  void Wait(double ms, const std::vector<int>& devices = {});

 private:
  void* display_ = nullptr;  // the X connection, when there is one
  bool driverWaits_ = false;
};

}  // namespace zen
