// No D-Bus session bus started for SDL where the desktop has none.
#pragma once

namespace zen {

// SDL opens the session bus as it starts (for input methods and the screensaver). Where there
// is none, D-Bus would fork a child that looks for dbus-launch in every PATH directory to start
// a bus of the game's own, with nothing on it that the game could use. While one of these
// lives, the bus is said to be disabled instead; the environment is as it was afterwards, for
// anything the game runs. Windows has no session bus: there it does nothing.
class NoBusLaunched {
 public:
  NoBusLaunched();
  ~NoBusLaunched();
  NoBusLaunched(const NoBusLaunched&) = delete;
  NoBusLaunched& operator=(const NoBusLaunched&) = delete;

 private:
  bool set_ = false;
};

}  // namespace zen
