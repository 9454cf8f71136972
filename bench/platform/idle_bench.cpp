// Measures the windowed backend in the game's wait loop: CPU use while idle, and the time
// from a key press to the key being read and to the next picture being shown.
// Uses SDL's dummy drivers unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Summary(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.3f ms   max %7.3f ms   (%zu keys)\n", what, ms[ms.size() / 2], ms.back(),
              ms.size());
}

// One pass of the game's wait loop; true when it read a key.
bool Pass(zen::SdlPlatform& platform, std::string& key) {
  key = platform.PollKey();
  const zen::MouseReading mouse = platform.MouseDriverStatus();
  platform.MouseDriverShow();
  if (!key.empty() || mouse.buttons != 0) return true;
  platform.Idle();
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const double idleSeconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int keyCount = argc > 2 ? std::atoi(argv[2]) : 50;

  zen::SdlPlatform platform(zen::SdlOptions{1, false});
  if (!platform.HasDisplay()) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("video driver %s, audio %s\n", SDL_GetCurrentVideoDriver(),
              platform.audio().IsOpen() ? SDL_GetCurrentAudioDriver() : "none");
  platform.MouseDriverReset();
  platform.screen().SetGraphicsMode();
  platform.Present();

  // Idle cost: nothing happens, the loop only waits.
  std::string key;
  long passes = 0;
  const double cpu0 = CpuSeconds();
  const auto wall0 = Clock::now();
  while (std::chrono::duration<double>(Clock::now() - wall0).count() < idleSeconds) {
    Pass(platform, key);
    ++passes;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
  const double cpu = CpuSeconds() - cpu0;
  std::printf("idle loop: %.2f s wall, %.4f s CPU = %.2f%% of one core, %.1f passes/s\n", wall, cpu,
              100.0 * cpu / wall, passes / wall);

  // Latency: keys pressed at random moments from another thread.
  std::atomic<long long> pushedAt{0};
  std::atomic<bool> done{false};
  std::thread typist([&] {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(10, 110);
    for (int i = 0; i < keyCount; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
      while (pushedAt.load() != 0 && !done.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.text[0] = 'k';
      pushedAt.store(Clock::now().time_since_epoch().count());
      SDL_PushEvent(&e);
    }
  });
  std::vector<double> toKey;
  std::vector<double> toPicture;
  int colour = 1;
  while (static_cast<int>(toKey.size()) < keyCount) {
    if (!Pass(platform, key) || key.empty()) continue;
    const auto read = Clock::now();
    const Clock::time_point pushed{Clock::duration{pushedAt.load()}};
    // Answer the key the way the game does: draw, then show it.
    platform.screen().FillBox(0, 0, 639, 479, colour);
    colour = colour % 15 + 1;
    platform.Present();
    const auto shown = Clock::now();
    toKey.push_back(Ms(read - pushed));
    toPicture.push_back(Ms(shown - pushed));
    pushedAt.store(0);
  }
  done.store(true);
  typist.join();
  Summary("key pressed -> PollKey returns it", toKey);
  Summary("key pressed -> picture presented", toPicture);
  return 0;
}
