// X errors caught instead of ending the test: Xlib reports errors through one handler for the
// whole process, and its default one ends the process.
#pragma once

#include <X11/Xlib.h>

namespace zen::xsession {

// Catches the X errors of the requests made while it lives; ok() syncs with the server first.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    Seen() = false;
    previous_ = XSetErrorHandler(Note);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  bool ok() {
    XSync(display_, False);
    return !Seen();
  }

 private:
  static bool& Seen() {
    static bool seen = false;
    return seen;
  }
  static int Note(Display*, XErrorEvent*) {
    Seen() = true;
    return 0;
  }

  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

}  // namespace zen::xsession
