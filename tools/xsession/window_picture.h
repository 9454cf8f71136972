// What a window shows, read back from the X server as a hash of its pixels: through shared
// memory where the server offers it (a 1920x1080 window costs Xvfb about 10 ms through a plain
// image request), else through the plain request.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <optional>

namespace zen::xsession {

class WindowPicture {
 public:
  struct Look {
    std::uint64_t hash = 0;  // of the size and every pixel
    bool black = false;      // every pixel 0, as a window is before anything is drawn in it
  };

  WindowPicture() = default;
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;
  ~WindowPicture();

  // The window as it is now; empty when the server will not give its pixels (it is not
  // mapped, or part of it is off the screen).
  std::optional<Look> Read(Display* display, Window window);
  // Gives back the shared memory, and the server's hold on it while `display` is still open
  // (null when the server is gone).
  void Release(Display* display);

 private:
  bool Fit(Display* display, const XWindowAttributes& window);
  void DropImage();

  bool shared_ = true;  // until the server or the system turns shared memory down
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;  // the shared image, the window's size
};

}  // namespace zen::xsession
