// The window's sleep until its next event, on the X connection and the close signals' pipe.
#include "window/event_wait.h"

// Before Xlib's headers, whose None macro would stand for CloseKind::None.
#include "platform/signals.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "window/video_driver.h"

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#endif

namespace zen {

namespace {
// The longest wait through SDL: a close signal is seen within it.
constexpr double kSignalLookMs = 250.0;
// How often a driver that cannot wait is looked at: well inside a frame, and a fraction of
// the wake-ups of SDL's own look every millisecond.
constexpr double kPollSliceMs = 4.0;
// How long a driver that waits through SDL is left unlooked at while the gamepads' files are
// watched instead: a display frame.
constexpr double kDeviceSliceMs = 1000.0 / 60.0;

int PollTimeout(double ms) {
  if (!(ms < std::numeric_limits<int>::max())) return -1;
  // Rounded up, so a wait never ends just short of its deadline and spins.
  return static_cast<int>(std::ceil(std::max(ms, 0.0)));
}

// Sleeps `ms` milliseconds (infinity: for ever) on `fd` (when not -1), the devices and the
// close signals' pipe; true when one of them is readable.
bool PollWithSignals(int fd, const std::vector<int>& devices, double ms) {
  std::vector<pollfd> fds = {{CloseSignalWakeFd(), POLLIN, 0}};
  if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  for (const int device : devices) fds.push_back({device, POLLIN, 0});
  const bool ready = poll(fds.data(), fds.size(), PollTimeout(ms)) > 0;
  if (fds[0].revents != 0) ClearCloseSignalWake();
  return ready;
}
}  // namespace

void EventWait::Start(SDL_Window* window, const char* driver) {
  driverWaits_ = DriverIsOneOf(driver, {"x11", "wayland", "windows", "cocoa"});
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
  }
#else
  (void)window;
#endif
}

void EventWait::Wait(double ms, const std::vector<int>& devices) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
#ifdef SDL_VIDEO_DRIVER_X11
  if (display_ != nullptr) {
    auto* display = static_cast<Display*>(display_);
    // Events Xlib read while the picture went out wait in its queue, not on the socket.
    if (XPending(display) > 0) return;
    PollWithSignals(ConnectionNumber(display), devices, ms);
    return;
  }
#endif
  // SDL's own wait looks every millisecond while a gamepad is open: the window's events are
  // looked at every frame instead, the pads' input waking the wait at once.
  if (driverWaits_ && !devices.empty()) ms = std::min(ms, kDeviceSliceMs);
  if (driverWaits_ && devices.empty()) {
    const int timeout = PollTimeout(std::min(ms, kSignalLookMs));
    if (timeout > 0) SDL_WaitEventTimeout(nullptr, timeout);
    return;
  }
  const Uint64 start = SDL_GetTicks64();
  for (;;) {
    const double left = ms - static_cast<double>(SDL_GetTicks64() - start);
    if (left <= 0.0 || PollWithSignals(-1, devices, std::min(left, driverWaits_ ? left : kPollSliceMs))) return;
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  }
}

}  // namespace zen
