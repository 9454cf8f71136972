// Runs the real game headless with a script and hands back what it left: exit status,
// standard output and error, and the files its shot/text/state commands wrote.
//
//   auto run = RunScript("wait 1\ntext title.txt\n", {"--seed", "7"});
//   EXPECT_EQ(run.status, 0);
//   auto lines = run.TextLines("title.txt");   // 30 lines of 80 characters
//   auto shot = run.Shot("title.png");          // pixels are colour attributes
//
// Every run gets a fresh directory: the script's files are written there (it is the current
// directory of the game) and the data directory is its subdirectory "data".
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "headless/screen_dump.h"

namespace zen::e2e {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
  std::filesystem::path dir;
  // The processor time the game used, and the time from the last signal sent to its end.
  double cpuSeconds = 0;
  double secondsAfterLastSignal = 0;

  std::string File(const std::string& name) const;
  // The 30 lines of a `text` dump, without their line ends.
  std::vector<std::string> TextLines(const std::string& name) const;
  IndexedImage Shot(const std::string& name) const;
  // An integer value of a `state` dump, by name.
  long StateInt(const std::string& stateFile, const std::string& name) const;
};

struct RunSetup {
  // Files to create in the run directory before the start (name relative to it, content).
  std::vector<std::pair<std::string, std::string>> files;
  // false: do not pass --assets-dir pointing at the built picture file.
  bool withAssets = true;
  // true: no --assets-dir at all, the game finds its files itself (withAssets is then unused).
  bool ownAssets = false;
  // The game to run instead of the one of this build (an installed copy, say).
  std::filesystem::path binary;
  bool headless = true;
  // false: no --data-dir, the game finds its own data directory.
  bool withDataDir = true;
  // Extra environment settings for the child, NAME=VALUE; "@DIR@" stands for the run
  // directory. Then the variables to remove from its environment.
  std::vector<std::string> env;
  // When above 0: no file the game writes may grow past this many bytes. The game starts with
  // SIGXFSZ and SIGPIPE at their default actions (which end it), whatever the tests ignore.
  long fileSizeLimit = 0;
  // true: standard error is a pipe whose reading end is closed (stderr.txt stays empty).
  bool stderrPipeClosed = false;
  // Directories (relative to the run directory) made read-only for the run.
  std::vector<std::string> readOnly;
  std::vector<std::string> unsetEnv;
  // Signals sent to the game, each this many milliseconds after the one before (the first
  // after the start).
  std::vector<std::pair<int, int>> signals;
  // When above 0: the run is killed with SIGKILL this long after it started, if it still runs
  // (its status is then 128 + 9).
  std::chrono::microseconds killAfter{0};
  // A run still going after this long is killed (status 137).
  std::chrono::seconds timeout{120};
  // Run as the unprivileged user "nobody" when the tests run as root, so that read-only
  // directories hold for the game too (the run directory is then open to everyone).
  bool unprivileged = false;
  // Called with the run directory while the game runs, right after it started.
  std::function<void(const std::filesystem::path&)> during;
  // Called with the run directory and the game's process while the game runs, right after
  // it started and after `during`; what it does the game's time allows (its timeout holds).
  std::function<void(const std::filesystem::path&, pid_t)> watch;
  // Called with the run directory before the game starts, once its files are made.
  std::function<void(const std::filesystem::path&)> before;
};

RunResult RunScript(const std::string& script, const std::vector<std::string>& args = {}, const RunSetup& setup = {});

// The characters of a text-dump line from column `col` (1-based), `count` of them.
std::string Cells(const std::string& line, int col, int count);

// The same from row `row` (1-based) of the text dump `dump`.
std::string Row(const RunResult& run, const std::string& dump, int row, int col, int count);

// The colour attribute at (x, y) of a shot.
inline int PixelAt(const IndexedImage& image, int x, int y) { return image.pixels[y * image.width + x]; }

}  // namespace zen::e2e
