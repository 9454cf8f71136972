// What the window tests wait on instead of the clock: a condition, with a generous limit; a
// thread asleep in a wait; and a thread's own wake-ups (its voluntary context switches, which
// a busy machine does not add to, unlike the involuntary ones).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace zen {

inline constexpr std::chrono::seconds kGenerousLimit{20};

// Looks every millisecond until `done` holds; false when the limit passed first.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::duration limit = kGenerousLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Whether the thread `tid` of this process is asleep (state S in /proc), as in a wait.
inline bool Asleep(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  const std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'S';
}

// The calling thread's voluntary context switches so far: how often it slept and woke.
inline long OwnWakes() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

}  // namespace zen
