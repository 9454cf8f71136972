// The end-to-end harness: forks the built game, waits for it with a time limit, collects output.
#include "harness.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace zen::e2e {

namespace {

// Runs the game as a child process in a directory of its own and gathers what it leaves there.
// RunScript writes the input files, builds the argument list, forks, and then polls the child
// while sending signals and holding it to the time limit. The child sets up its directory, output,
// user, environment and limits before it becomes the game. The RunResult methods read the dumps
// from the run directory when called, so they depend on that directory still being there.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every run directory of this test process lives under one directory, removed when the
// process ends with its tests passed (kept after a failure, or with ZENDRILO_KEEP_RUNS set,
// for a look at what the game left).
class RunDirectories {
 public:
  // The process id keeps test programs that run at the same time out of each other's directories.
  RunDirectories() : root_(std::filesystem::temp_directory_path() / ("zendrilo-e2e-" + std::to_string(getpid()))) {}
  ~RunDirectories() {
    if (std::getenv("ZENDRILO_KEEP_RUNS") != nullptr || !testing::UnitTest::GetInstance()->Passed()) return;
    // With an error code remove_all reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path Next() {
    const auto dir = root_ / std::to_string(counter_++);
    // Process ids are reused, so a directory kept by an earlier process may already have this
    // name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

 private:
  std::filesystem::path root_;
  // Atomic, so that runs started from several threads still get different numbers.
  std::atomic<int> counter_{0};
};

std::filesystem::path FreshDir() {
  // Made at the first run, after the test framework's own state, so it goes first at exit.
  static RunDirectories dirs;
  return dirs.Next();
}

}  // namespace

std::string RunResult::File(const std::string& name) const { return Slurp(dir / name); }

std::vector<std::string> RunResult::TextLines(const std::string& name) const {
  std::vector<std::string> lines;
  std::istringstream in(File(name));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

IndexedImage RunResult::Shot(const std::string& name) const {
  auto image = ReadIndexedPng((dir / name).string());
  if (!image) throw std::runtime_error("no picture " + name + " in " + dir.string());
  return *image;
}

long RunResult::StateInt(const std::string& stateFile, const std::string& name) const {
  const std::string json = File(stateFile);
  // The quotes around the name keep it from matching the tail or the start of a longer one. The
  // name goes into the pattern unescaped.
  const std::regex re("\"" + name + "\": (-?[0-9]+)");
  std::smatch m;
  if (!std::regex_search(json, m, re)) throw std::runtime_error("no value " + name + " in " + stateFile);
  return std::stol(m[1]);
}

std::string Cells(const std::string& line, int col, int count) {
  // Lines are UTF-8: walk characters, not bytes.
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t len = 1;
    const unsigned char c = line[i];
    // The first byte tells how long a UTF-8 character is: 0xC3 0xA9 starts at or above 0xC0 but
    // below 0xE0, so both bytes become one cell.
    if (c >= 0xf0)
      len = 4;
    else if (c >= 0xe0)
      len = 3;
    else if (c >= 0xc0)
      len = 2;
    chars.push_back(line.substr(i, len));
    i += len;
  }
  std::string out;
  // Column 25 with count 10 takes indexes 24 to 33. A line that ends sooner gives a shorter
  // string, not an error.
  for (int k = col - 1; k < col - 1 + count && k < static_cast<int>(chars.size()); ++k) out += chars[k];
  return out;
}

// The dump must have at least `row` lines, as the index is not checked.
std::string Row(const RunResult& run, const std::string& dump, int row, int col, int count) {
  return Cells(run.TextLines(dump)[static_cast<std::size_t>(row - 1)], col, count);
}

RunResult RunScript(const std::string& script, const std::vector<std::string>& args, const RunSetup& setup) {
  RunResult r;
  r.dir = FreshDir();
  { std::ofstream(r.dir / "script.txt") << script; }
  for (const auto& [name, content] : setup.files) {
    // For "data/x" this creates "data"; RunScript does not create the data directory otherwise. A
    // file named "data" itself takes the directory's place.
    std::filesystem::create_directories((r.dir / name).parent_path());
    std::ofstream(r.dir / name, std::ios::binary) << content;
  }

  // The user nobody may not reach the build tree (a clone under /root, say): it then runs
  // copies of the game and its assets inside the run directory.
  const bool dropRoot = setup.unprivileged && geteuid() == 0;
  std::string binary = setup.binary.empty() ? std::string(ZENDRILO_BINARY) : setup.binary.string();
  std::string assets = ZENDRILO_ASSETS;
  if (dropRoot) {
    const auto copies = r.dir / ".game";
    std::filesystem::create_directories(copies);
    std::filesystem::copy_file(binary, copies / "zendrilo");
    std::filesystem::copy(assets, copies / "assets", std::filesystem::copy_options::recursive);
    binary = (copies / "zendrilo").string();
    assets = (copies / "assets").string();
  }

  std::vector<std::string> argv{binary};
  if (setup.headless) {
    // The relative name works because the child changes to the run directory before it starts the
    // game.
    argv.insert(argv.end(), {"--headless", "--script", "script.txt"});
  }
  if (setup.withDataDir) argv.insert(argv.end(), {"--data-dir", (r.dir / "data").string()});
  if (setup.ownAssets) {
    // No --assets-dir: the game's own search is what the run is about.
  } else if (setup.withAssets) {
    argv.insert(argv.end(), {"--assets-dir", assets});
  } else {
    std::filesystem::create_directories(r.dir / "no-assets");
    argv.insert(argv.end(), {"--assets-dir", (r.dir / "no-assets").string()});
  }
  argv.insert(argv.end(), args.begin(), args.end());

  // Done after the files are written, since nothing could be added to these directories afterwards
  // without root's rights.
  for (const std::string& dir : setup.readOnly) {
    std::filesystem::create_directories(r.dir / dir);
    std::filesystem::permissions(r.dir / dir,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  if (dropRoot) std::filesystem::permissions(r.dir, std::filesystem::perms::all);
  if (setup.before) setup.before(r.dir);
  const pid_t pid = fork();
  // The child leaves through _exit on every failure: a normal exit would run the test process's
  // static destructors, which may remove the run directories. The codes 124 to 127 show up as the
  // run's status and tell which step failed.
  if (pid == 0) {
    if (chdir(r.dir.c_str()) != 0) _exit(126);
    // Opened before the change of user, so the output files do not depend on what nobody may
    // write.
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    int pipeEnds[2];
    if (setup.stderrPipeClosed) {
      if (pipe(pipeEnds) != 0) _exit(124);
      // With the reading end closed, a write to standard error raises SIGPIPE, or fails with EPIPE
      // if that signal is ignored.
      close(pipeEnds[0]);
      dup2(pipeEnds[1], 2);
    }
    const gid_t nobody = 65534;
    // Groups go first and the user last: once setuid has given up root, the other two calls would
    // be refused.
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(125);
    for (const std::string& name : setup.unsetEnv) unsetenv(name.c_str());
    for (std::string e : setup.env) {
      for (auto at = e.find("@DIR@"); at != std::string::npos; at = e.find("@DIR@")) e.replace(at, 5, r.dir.string());
      // Split at the first '=', so "A=b=c" sets A to "b=c".
      const auto eq = e.find('=');
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    // The game starts with the default actions, so that what it does about them is its own.
    signal(SIGXFSZ, SIG_DFL);
    // An ignored signal stays ignored across execv, so it has to be reset here.
    signal(SIGPIPE, SIG_DFL);
    if (setup.fileSizeLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer. The other pointers lead into
    // argv's strings, which must stay unchanged until the call.
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + setup.timeout;
  auto lastSignal = start;
  std::size_t signalsSent = 0;
  // Both hooks run on this thread before the polling starts, so signals and the time limit wait
  // until they return.
  if (setup.during) setup.during(r.dir);
  if (setup.watch) setup.watch(r.dir, pid);
  if (setup.killAfter.count() > 0) {
    std::this_thread::sleep_until(start + setup.killAfter);
    // Not yet waited for, the child keeps its pid even if it has just ended.
    kill(pid, SIGKILL);
  }
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    // Each delay counts from the moment the previous signal was really sent: delays of 100 and 50
    // give about 100 ms and 150 ms after the start. At most one signal goes out per turn of the
    // loop.
    if (signalsSent < setup.signals.size() &&
        std::chrono::steady_clock::now() >= lastSignal + std::chrono::milliseconds(setup.signals[signalsSent].first)) {
      kill(pid, setup.signals[signalsSent++].second);
      lastSignal = std::chrono::steady_clock::now();
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Waits without WNOHANG, so the killed child is reaped and its status and usage are filled
      // in.
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Without write permission on these directories, an ordinary user could not delete their
  // contents when the runs are cleared away.
  for (const std::string& dir : setup.readOnly)
    std::filesystem::permissions(r.dir / dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  const auto end = std::chrono::steady_clock::now();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // With no signal sent, lastSignal is still the start, so this is the length of the whole run.
  // The kill by killAfter or the timeout does not move it.
  r.secondsAfterLastSignal = std::chrono::duration<double>(end - lastSignal).count();
  // A game ended by a signal gets 128 plus its number, as in a shell: SIGKILL gives 128 + 9 = 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  r.out = Slurp(r.dir / "stdout.txt");
  r.err = Slurp(r.dir / "stderr.txt");
  return r;
}

}  // namespace zen::e2e
