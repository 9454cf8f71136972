// A load that runs beside the screen it waits behind: the screen is shown only when the load
// is slow.
#pragma once

#include <chrono>
#include <future>
#include <utility>

namespace zen {

// How the load is started: on a thread of its own, or here where there are no threads.
#ifdef ZENDRILO_NO_THREADS
inline constexpr std::launch kLoadLaunch = std::launch::deferred;
#else
inline constexpr std::launch kLoadLaunch = std::launch::async | std::launch::deferred;
#endif

// Runs `load` on a thread of its own and waits up to `patience` for it. When it takes longer,
// `meanwhile` runs here while the load goes on. Returns what the load returns, or throws what
// it threw. Where no thread can be started the load runs here, after `meanwhile`.
template <class Load, class Meanwhile>
auto LoadShowingWhenSlow(Load&& load, Meanwhile&& meanwhile, std::chrono::milliseconds patience) {
  auto loading = std::async(kLoadLaunch, std::forward<Load>(load));
  if (loading.wait_for(patience) != std::future_status::ready) meanwhile();
  return loading.get();
}

}  // namespace zen
