// Runs the real game binary in a window of a private Xvfb server and reports what it costs
// and how quickly it answers: CPU, wake-ups, resident memory, threads and pictures a second
// at the title, in the main loop (in a window at --scale 2, full screen, and filled on a
// 1600x900 display) and during Auto Move; exec to the first picture and to the finished
// title; and an X key press to the changed picture. Keys go in through XTest; a picture is
// damage of the window (X Damage) that changes its pixels; CPU, context switches and memory
// come from /proc.
//
//   zen_window_bench [SECONDS_PER_PHASE] [START_RUNS]
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/xsession/sound_server.h"
#include "tools/xsession/x_session.h"

namespace {

using zen::xsession::Clock;
using zen::xsession::CopyGame;
using zen::xsession::GameRun;
using zen::xsession::GameSetup;
using zen::xsession::HandOver;
using zen::xsession::kNobody;
using zen::xsession::kNogroup;
using zen::xsession::ReadUsageOf;
using zen::xsession::SinkRecording;
using zen::xsession::SoundServer;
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

// The CPU time the game has used: the scheduler's nanoseconds where the kernel keeps them,
// else the 10 ms ticks.
double CpuSeconds(const Usage& u) { return u.runSeconds >= 0 ? u.runSeconds : u.cpuSeconds; }

// CPU share, wake-ups (context switches), memory, threads and pictures over one stretch.
void Phase(GameRun& game, const char* what, double seconds) {
  const Usage before = game.ReadUsage();
  const auto start = Clock::now();
  const int pictures =
      game.CountPictures(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const Usage after = game.ReadUsage();
  std::printf("| %-44s | %6.3f%% | %5.1f | %5.1f MB | %2d | %5.2f |\n", what,
              100.0 * (CpuSeconds(after) - CpuSeconds(before)) / wall,
              static_cast<double>(after.switches - before.switches) / wall, after.rssKb / 1024.0, after.threads,
              pictures / wall);
}

// The pictures of a start until none has come for kSettled after the last: each one's time
// from exec and what it showed.
struct Shown {
  double ms;
  std::uint64_t picture;
};
constexpr auto kSettled = std::chrono::seconds(1);
std::vector<Shown> PicturesOfTheStart(GameRun& game) {
  std::vector<Shown> shown;
  std::chrono::milliseconds wait = std::chrono::seconds(5);
  const auto end = game.started() + std::chrono::seconds(15);  // a title that never settles
  while (Clock::now() < end) {
    const auto at = game.NextPicture(wait);
    if (!at) break;
    shown.push_back({Ms(*at - game.started()), game.ShownPicture().value_or(0)});
    wait = kSettled;
  }
  return shown;
}

// The game's and the sound server's CPU share and wake-ups over one stretch, in which
// `input` is given every `every` seconds (never, for 0).
void SoundPhase(GameRun& game, pid_t server, const char* what, double seconds, double every,
                const std::function<void(int)>& input) {
  const Usage before = game.ReadUsage();
  const Usage serverBefore = ReadUsageOf(server);
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int n = 0; every > 0 && Clock::now() + std::chrono::duration<double>(every) <= end; ++n) {
    input(n);
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(every * (n + 1))));
  }
  std::this_thread::sleep_until(end);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const Usage after = game.ReadUsage();
  const Usage serverAfter = ReadUsageOf(server);
  std::printf("| %-52s | %6.3f%% | %6.1f | %6.3f%% | %6.1f | %d |\n", what,
              100.0 * (CpuSeconds(after) - CpuSeconds(before)) / wall,
              static_cast<double>(after.switches - before.switches) / wall,
              100.0 * (CpuSeconds(serverAfter) - CpuSeconds(serverBefore)) / wall,
              static_cast<double>(serverAfter.switches - serverBefore.switches) / wall, after.threads);
}

// The game with its sound on, through a PulseAudio server of its own (a null sink, whose
// monitor a recorder reads at 2 ms, as the sound tests do; without a client asking for a
// short latency a null sink plays up to 2 s ahead): waiting, then Undo and Redo in turn
// every 2 s after some moves of Auto Move.
void SoundPhases(XServer& server, const std::filesystem::path& data, double seconds) {
  std::string why;
  auto sound = SoundServer::Start(data / "pulse", why);
  auto recording = sound ? SinkRecording::Start(*sound) : nullptr;
  if (!recording) {
    std::printf("\nNo sound phases: %s\n", sound ? "the recorder did not start" : why.c_str());
    return;
  }
  std::filesystem::create_directories(data / "sound");
  GameSetup setup;
  setup.environment = sound->ClientEnvironment();
  auto game =
      GameRun::Start(server, ZENDRILO_BINARY, {"--scale", "2", "--seed", "7", "--data-dir", (data / "sound").string()},
                     std::chrono::seconds(10), setup);
  if (!game) return;
  PicturesOfTheStart(*game);
  const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  game->Key("space");
  pause(1000);
  game->Key("o", "Alt_L");  // Options, Sound
  pause(300);
  game->Key("s");
  pause(300);
  game->Key("h", "Alt_L");  // Auto Move for some moves to take back
  pause(300);
  game->Key("t");
  pause(6000);
  game->Key("Escape");
  pause(2000);
  std::printf(
      "\n| real window, sound on (PulseAudio, a null sink) | game CPU | game wake-ups a second | server CPU | server "
      "wake-ups a second | game threads at the end |\n|---|---|---|---|---|---|\n");
  SoundPhase(*game, sound->pid(), "main loop waiting, the recorder attached", seconds, 0, nullptr);
  SoundPhase(*game, sound->pid(), "brisk play: Undo and Redo in turn, one every 2 s", seconds, 2.0,
             [&](int n) { game->Key(n % 2 == 0 ? "z" : "r", "Alt_L"); });
  SoundPhase(*game, sound->pid(), "main loop waiting again, from 0.5 s after the last sound", seconds, 0, nullptr);
  recording.reset();
  pause(2500);  // the sink plays out the 2 s it may take ahead once no client asks for less
  SoundPhase(*game, sound->pid(), "main loop waiting, the recorder gone: the server's own idle", seconds, 0, nullptr);
  game->End();
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  in >> one >> five >> fifteen;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  return text;
}

void PrintSpread(const char* what, const std::vector<double>& v, const char* unit, const std::string& after) {
  if (v.empty()) {
    std::printf("%s: none measured%s\n", what, after.c_str());
    return;
  }
  const Spread s = SpreadOf(v);
  std::printf("%s: median %.2f %s, min %.2f %s, max %.2f %s%s\n", what, s.median, unit, s.min, unit, s.max, unit,
              after.c_str());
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

// Exec to the first picture and to the finished title over a number of starts.
struct StartTimes {
  StartTimes(XServer& server, const std::string& binary, const std::vector<std::string>& args, const GameSetup& setup,
             int runs, std::uint64_t finishedTitle) {
    for (int i = 0; i < runs; ++i) {
      auto run = GameRun::Start(server, binary, args, std::chrono::seconds(10), setup);
      const auto shown = run ? PicturesOfTheStart(*run) : std::vector<Shown>{};
      if (shown.empty()) {
        ++never;
        continue;
      }
      firsts.push_back(shown.front().ms);
      const auto done =
          std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.picture == finishedTitle; });
      if (done == shown.end() || shown.back().picture != finishedTitle) {
        ++never;
        continue;
      }
      finished.push_back(done->ms);
      if (done != shown.begin()) ++before;
    }
  }
  void Print(const char* who) const {
    char what[160];
    char note[160];
    std::snprintf(what, sizeof what, "exec to the first picture%s", who);
    std::snprintf(note, sizeof note, " (%zu starts)", firsts.size());
    PrintSpread(what, firsts, "ms", note);
    std::snprintf(what, sizeof what, "exec to the finished title (the picture it then keeps for 1 s and more)%s", who);
    std::snprintf(note, sizeof note, " (%zu starts, %d of them with another picture first; %d did not come to it)",
                  finished.size(), before, never);
    PrintSpread(what, finished, "ms", note);
  }

  std::vector<double> firsts;
  std::vector<double> finished;
  int before = 0;  // starts that showed another picture before the finished title
  int never = 0;   // and starts that did not come to it
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const int startRuns = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::string loadBefore = LoadAverage();
  auto server = XServer::Start(1920, 1080);
  if (!server) {
    std::fprintf(stderr, "zen_window_bench: Xvfb could not be started (is it installed?)\n");
    return 1;
  }
  const auto data = std::filesystem::temp_directory_path() / ("zen_window_bench." + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  const std::vector<std::string> args{"--scale", "2", "--seed", "7", "--data-dir", data.string()};

  auto game = GameRun::Start(*server, ZENDRILO_BINARY, args);
  if (!game) {
    std::fprintf(stderr, "zen_window_bench: the game's window did not appear\n");
    return 1;
  }
  const auto title = PicturesOfTheStart(*game);
  if (title.empty()) {
    std::fprintf(stderr, "zen_window_bench: the game showed no picture\n");
    return 1;
  }
  // The finished title is the picture the title settles on; every start must come to it.
  const std::uint64_t finishedTitle = title.back().picture;

  std::printf(
      "Real game binary in a private Xvfb 1920x1080x24, no window manager, %.0f s a phase; load %s (1, 5, 15 min).\n",
      seconds, loadBefore.c_str());
  std::printf(
      "CPU: %s. Wake-ups: voluntary + involuntary context switches of all the game's threads\n"
      "(/proc/PID/task/*/status). A picture: damage of the window that changes its pixels.\n\n",
      game->ReadUsage().runSeconds >= 0 ? "time on a CPU in ns from /proc/PID/task/*/schedstat"
                                        : "user + system time in 10 ms ticks from /proc/PID/stat");
  std::printf(
      "| where | CPU of one core | wake-ups a second | resident | threads | pictures a second |\n"
      "|---|---|---|---|---|---|\n");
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
  game.reset();

  // A 1600x900 display, where the window opens filled: 1136x852, sharp scaling.
  if (auto small = XServer::Start(1600, 900)) {
    const auto fitData = data / "fit";
    std::filesystem::create_directories(fitData);
    if (auto fit = GameRun::Start(*small, ZENDRILO_BINARY, {"--seed", "7", "--data-dir", fitData.string()})) {
      PicturesOfTheStart(*fit);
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

  SoundPhases(*server, data, seconds);

  std::printf("\n");
  char note[160];
  std::snprintf(note, sizeof note, " (%zu presses, %d over 2 ms)", keys.size(),
                static_cast<int>(std::count_if(keys.begin(), keys.end(), [](double ms) { return ms > 2.0; })));
  PrintSpread("X key press (Alt+H, Esc) to the changed picture", keys, "ms", note);
  StartTimes(*server, ZENDRILO_BINARY, args, {}, startRuns, finishedTitle).Print("");
  if (geteuid() == 0) {
    // A player is no root, whose compose table libX11 never caches: the starts again as nobody,
    // from copies that user can reach, with a home of its own.
    const auto player = data / "player";
    std::filesystem::create_directories(player / "home");
    const auto binary = CopyGame(player, ZENDRILO_BINARY, ZENDRILO_ASSETS);
    HandOver(data, kNobody, kNogroup);
    GameSetup setup;
    setup.uid = kNobody;
    setup.gid = kNogroup;
    setup.environment = {{"HOME", (player / "home").string()}, {"XDG_CACHE_HOME", ""}};
    StartTimes(*server, binary.string(),
               {"--scale", "2", "--seed", "7", "--assets-dir", (player / "assets").string(), "--data-dir",
                (player / "data").string()},
               setup, startRuns, finishedTitle)
        .Print(", as the user nobody with a home of its own");
  }
  std::printf("load at the end %s\n", LoadAverage().c_str());
  std::filesystem::remove_all(data);
  return 0;
}
