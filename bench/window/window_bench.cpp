// Runs the real game binary in a window of a private Xvfb server and reports what it costs:
// CPU, resident memory and threads at the title, in the main loop (in a window at --scale 2,
// full screen, and filled on a 1600x900 display) and during Auto Move; pictures a second; exec to the first picture; and an
// X key press to the changed picture. Keys go in through XTest, pictures are counted
// through X Damage, CPU and memory come from /proc.
//
//   zen_window_bench [SECONDS_PER_PHASE] [START_RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "tools/xsession/x_session.h"

namespace {

using zen::xsession::Clock;
using zen::xsession::GameRun;
using zen::xsession::Usage;
using zen::xsession::XServer;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Spread {
  double median, min, max;
};
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

// CPU share, memory, threads and pictures over one quiet stretch.
void Phase(GameRun& game, const char* what, double seconds) {
  const Usage before = game.ReadUsage();
  const auto start = Clock::now();
  const int pictures = game.CountPictures(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const Usage after = game.ReadUsage();
  std::printf("| %-38s | %5.2f%% of one core | %5.1f MB | %2d | %5.1f |\n", what,
              100.0 * (after.cpuSeconds - before.cpuSeconds) / wall, after.rssKb / 1024.0, after.threads,
              pictures / wall);
}

// Key presses that change the picture, each timed from the press to the picture.
std::vector<double> KeyLatencies(GameRun& game, int pairs) {
  std::vector<double> ms;
  for (int i = 0; i < pairs; ++i) {
    for (const bool open : {true, false}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      game.DropPictures();
      const auto pressed = Clock::now();
      if (open) {
        game.Key("h", "Alt_L");  // the Help menu drops down
      } else {
        game.Key("Escape");  // and closes
      }
      if (const auto shown = game.NextPicture(std::chrono::seconds(2))) ms.push_back(Ms(*shown - pressed));
    }
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int startRuns = argc > 2 ? std::atoi(argv[2]) : 20;
  auto server = XServer::Start(1920, 1080);
  if (!server) {
    std::fprintf(stderr, "zen_window_bench: Xvfb could not be started (is it installed?)\n");
    return 1;
  }
  const auto data = std::filesystem::temp_directory_path() / ("zen_window_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  const std::vector<std::string> args{"--scale", "2", "--seed", "7", "--data-dir", data.string()};

  std::printf("Real game binary in a private Xvfb 1920x1080x24, no window manager, %.0f s a phase.\n\n", seconds);
  std::printf("| where | CPU | resident | threads | pictures/s |\n|---|---|---|---|---|\n");
  {
    auto game = GameRun::Start(*server, ZENDRILO_BINARY, args);
    if (!game) {
      std::fprintf(stderr, "zen_window_bench: the game's window did not appear\n");
      return 1;
    }
    game->NextPicture(std::chrono::seconds(5));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Phase(*game, "title screen, --scale 2", seconds);

    game->Key("space");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Phase(*game, "main loop waiting, --scale 2", seconds);

    const std::vector<double> keys = KeyLatencies(*game, 10);

    game->Key("h", "Alt_L");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game->Key("t");  // Auto Move
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Phase(*game, "Auto Move playing, --scale 2", seconds);
    game->Key("Escape");  // stops it

    game->Key("F11");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto [w, h] = game->Size();
    char what[64];
    std::snprintf(what, sizeof what, "main loop waiting, full screen %dx%d", w, h);
    Phase(*game, what, seconds);
    game->End();

    // A 1600x900 display, where the window opens filled: 1136x852, sharp scaling.
    if (auto small = XServer::Start(1600, 900)) {
      const auto fitData = data / "fit";
      std::filesystem::create_directories(fitData);
      if (auto fit = GameRun::Start(*small, ZENDRILO_BINARY, {"--seed", "7", "--data-dir", fitData.string()})) {
        fit->NextPicture(std::chrono::seconds(5));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        fit->Key("space");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const auto [fw, fh] = fit->Size();
        std::snprintf(what, sizeof what, "main loop waiting, filled %dx%d", fw, fh);
        Phase(*fit, what, seconds);
        fit->Key("h", "Alt_L");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fit->Key("t");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::snprintf(what, sizeof what, "Auto Move playing, filled %dx%d", fw, fh);
        Phase(*fit, what, seconds);
        fit->End();
      }
    }

    const Spread k = SpreadOf(keys);
    std::printf("\nX key press to the changed picture: median %.2f ms, min %.2f ms, max %.2f ms (%zu presses)\n",
                k.median, k.min, k.max, keys.size());
  }

  std::vector<double> starts;
  for (int i = 0; i < startRuns; ++i) {
    auto game = GameRun::Start(*server, ZENDRILO_BINARY, args);
    if (!game) continue;
    if (const auto shown = game->NextPicture(std::chrono::seconds(5))) starts.push_back(Ms(*shown - game->started()));
  }
  if (!starts.empty()) {
    const Spread s = SpreadOf(starts);
    std::printf("exec to the first picture (the title): median %.1f ms, min %.1f ms, max %.1f ms (%zu starts)\n",
                s.median, s.min, s.max, starts.size());
  }
  std::filesystem::remove_all(data);
  return 0;
}
