// Video drivers known by the names SDL gives them.
#pragma once

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zen {

// Whether `driver` (which may be null) is one of `names`.
inline bool DriverIsOneOf(const char* driver, std::initializer_list<const char*> names) {
  if (driver == nullptr) return false;
  for (const char* name : names) {
    if (SDL_strcmp(driver, name) == 0) return true;
  }
  return false;
}

// The order to try SDL's drivers in (`available`, SDL's own order): in a Wayland session the
// Wayland driver first, so that a high-DPI desktop shows the game sharp rather than through
// XWayland, the others after it as a fallback; elsewhere SDL's order.
inline std::vector<std::string> DriverOrder(const std::vector<std::string>& available, bool waylandSession) {
  std::vector<std::string> order;
  if (waylandSession) {
    for (const std::string& name : available) {
      if (name == "wayland") order.push_back(name);
    }
  }
  for (const std::string& name : available) {
    if (!waylandSession || name != "wayland") order.push_back(name);
  }
  return order;
}

}  // namespace zen
