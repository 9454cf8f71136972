// Video drivers known by the names SDL gives them.
#pragma once

#include <SDL.h>

#include <initializer_list>

namespace zen {

// Whether `driver` (which may be null) is one of `names`.
inline bool DriverIsOneOf(const char* driver, std::initializer_list<const char*> names) {
  if (driver == nullptr) return false;
  for (const char* name : names) {
    if (SDL_strcmp(driver, name) == 0) return true;
  }
  return false;
}

}  // namespace zen
