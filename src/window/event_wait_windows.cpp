// The window's sleep until its next event on Windows: on the thread's window messages and the
// close signals' event together.
#include "window/event_wait.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/signals.h"
#include "window/video_driver.h"

namespace zen {

namespace {
// How often SDL's stand-in drivers, which have no messages to wait on, are looked at.
constexpr double kPollSliceMs = 4.0;

DWORD WaitTimeout(double ms) {
  if (!(ms < std::numeric_limits<DWORD>::max())) return INFINITE;
  // Rounded up, so a wait never ends just short of its deadline and spins.
  return static_cast<DWORD>(std::ceil(std::max(ms, 0.0)));
}

// Sleeps `ms` milliseconds (infinity: for ever) until a message is in the thread's queue or a
// close signal comes; true when one of them woke it.
bool WaitForMessages(double ms) {
  HANDLE wake = static_cast<HANDLE>(CloseSignalWakeEvent());
  const DWORD handles = wake != nullptr ? 1 : 0;
  // MWMO_INPUTAVAILABLE: messages SDL's last look left in the queue count too, not only new ones.
  const DWORD got = MsgWaitForMultipleObjectsEx(handles, &wake, WaitTimeout(ms), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (handles == 1 && got == WAIT_OBJECT_0) ClearCloseSignalWake();
  return got != WAIT_TIMEOUT && got != WAIT_FAILED;
}
}  // namespace

void EventWait::Start(SDL_Window* /*window*/, const char* driver) { driverWaits_ = DriverIsOneOf(driver, {"windows"}); }

// The pads have no files to watch on Windows (`devices` is empty): SDL reads them by looking,
// and the caller cuts the wait to a display frame while one is open.
void EventWait::Wait(double ms, const std::vector<int>& /*devices*/) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  if (driverWaits_) {
    WaitForMessages(ms);
    return;
  }
  const Uint64 start = SDL_GetTicks64();
  for (;;) {
    const double left = ms - static_cast<double>(SDL_GetTicks64() - start);
    if (left <= 0.0 || WaitForMessages(std::min(left, kPollSliceMs))) return;
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  }
}

}  // namespace zen
