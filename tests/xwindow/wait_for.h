// Waiting in the window tests for what a test checks, not for a time: a loaded machine only
// makes the wait longer, up to a limit generous enough for any machine that works.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace zen::xsession {

inline constexpr std::chrono::seconds kGenerousLimit{20};

// Looks every few milliseconds until `done` holds; false when the limit passed first.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::duration limit = kGenerousLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace zen::xsession
