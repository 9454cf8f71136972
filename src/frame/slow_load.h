// A load that runs beside the screen it waits behind: the screen is shown only when the load
// is slow.
#pragma once

#include <chrono>
#include <future>
#include <utility>

namespace zen {

// Runs `load` on a thread of its own and waits up to `patience` for it. When it takes longer,
// `meanwhile` runs here while the load goes on. Returns what the load returns, or throws what
// it threw. Where no thread can be started the load runs here, after `meanwhile`.
template <class Load, class Meanwhile>
auto LoadShowingWhenSlow(Load&& load, Meanwhile&& meanwhile, std::chrono::milliseconds patience) {
  auto loading = std::async(std::launch::async | std::launch::deferred, std::forward<Load>(load));
  if (loading.wait_for(patience) != std::future_status::ready) meanwhile();
  return loading.get();
}

}  // namespace zen
