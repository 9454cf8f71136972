// Xlib's handler of a broken connection, replaced by one that runs the game's last action
// before the process ends.
#include "window/display_loss.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#endif

namespace zen {

#ifdef SDL_VIDEO_DRIVER_X11
namespace {

// Xlib's handler gets no data of the caller's, so the watch it serves is reached through
// static storage; only this file touches it.
std::function<void()>* activeAction = nullptr;

// Called inside whatever Xlib call found the connection broken: it must not return there
// (Xlib would end the process itself), nor throw through Xlib's frames.
extern "C" int EndOnLostDisplay(Display* display) {
  std::fprintf(stderr, "zendrilo: the connection to the display %s is lost\n", XDisplayString(display));
  if (activeAction != nullptr && *activeAction) {
    try {
      (*activeAction)();
    } catch (...) {
    }
  }
  _exit(1);
}

}  // namespace

void DisplayLossWatch::Start(SDL_Window* window, std::function<void()> action) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  action_ = std::move(action);
  activeAction = &action_;
  // For every connection SDL holds to the server, not only the window's.
  XSetIOErrorHandler(EndOnLostDisplay);
}

DisplayLossWatch::~DisplayLossWatch() {
  if (activeAction != &action_) return;
  activeAction = nullptr;
  XSetIOErrorHandler(nullptr);
}

#else

void DisplayLossWatch::Start(SDL_Window*, std::function<void()>) {}
DisplayLossWatch::~DisplayLossWatch() = default;

#endif

}  // namespace zen
