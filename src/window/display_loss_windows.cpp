// The end of the Windows session under the window: the game's last action before the
// process ends. Windows' display does not go away under a window as an X server can; the
// moment a logoff or shutdown ends the session is the one where only a last action is left.
#include "window/display_loss.h"

#include <SDL_syswm.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/signals.h"

namespace zen {

namespace {

// A window procedure gets no data of the caller's, so the watch it serves is reached
// through static storage; only this file touches it.
std::function<void()>* activeAction = nullptr;
HWND watchedWindow = nullptr;
WNDPROC sdlWindowProc = nullptr;

// Stands before SDL's own procedure of the window. A logoff or shutdown asks first
// (WM_QUERYENDSESSION): that is noted as the session's end, which the game's waits see, and
// the session may end. Then WM_ENDSESSION: once it has been answered Windows may end the
// process at any moment, so a changed game is kept here, inside the message, and the process
// ends with status 0, as it does for a session's end on Linux.
LRESULT CALLBACK WatchSessionEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) {
    NoteSessionEnd();
    return TRUE;
  }
  if (message == WM_ENDSESSION && wParam == TRUE) {
    if (activeAction != nullptr && *activeAction) {
      try {
        (*activeAction)();
      } catch (...) {
      }
    }
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return CallWindowProcW(sdlWindowProc, window, message, wParam, lParam);
}

// Gives the watched window back its own procedure.
void StopWatching() {
  if (watchedWindow != nullptr && IsWindow(watchedWindow)) {
    SetWindowLongPtrW(watchedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sdlWindowProc));
  }
  watchedWindow = nullptr;
  activeAction = nullptr;
}

}  // namespace

void DisplayLossWatch::Start(SDL_Window* window, std::function<void()> action) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  StopWatching();
  action_ = std::move(action);
  activeAction = &action_;
  watchedWindow = info.info.win.window;
  sdlWindowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(watchedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchSessionEnd)));
}

DisplayLossWatch::~DisplayLossWatch() {
  if (activeAction == &action_) StopWatching();
}

}  // namespace zen
