// The end-to-end harness: forks the built game, waits for it with a time limit, collects output.
#include "harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zen::e2e {

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path FreshDir() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path() /
                    ("zendrilo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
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
    if (c >= 0xf0) len = 4;
    else if (c >= 0xe0) len = 3;
    else if (c >= 0xc0) len = 2;
    chars.push_back(line.substr(i, len));
    i += len;
  }
  std::string out;
  for (int k = col - 1; k < col - 1 + count && k < static_cast<int>(chars.size()); ++k) out += chars[k];
  return out;
}

RunResult RunScript(const std::string& script, const std::vector<std::string>& args, const RunSetup& setup) {
  RunResult r;
  r.dir = FreshDir();
  {
    std::ofstream(r.dir / "script.txt") << script;
  }
  for (const auto& [name, content] : setup.files) {
    std::filesystem::create_directories((r.dir / name).parent_path());
    std::ofstream(r.dir / name, std::ios::binary) << content;
  }

  std::vector<std::string> argv{ZENDRILO_BINARY};
  if (setup.headless) {
    argv.insert(argv.end(), {"--headless", "--script", "script.txt"});
  }
  argv.insert(argv.end(), {"--data-dir", (r.dir / "data").string()});
  if (setup.withAssets) {
    argv.insert(argv.end(), {"--assets-dir", ZENDRILO_ASSETS});
  } else {
    std::filesystem::create_directories(r.dir / "no-assets");
    argv.insert(argv.end(), {"--assets-dir", (r.dir / "no-assets").string()});
  }
  argv.insert(argv.end(), args.begin(), args.end());

  for (const std::string& dir : setup.readOnly) {
    std::filesystem::create_directories(r.dir / dir);
    std::filesystem::permissions(r.dir / dir, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                  std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(r.dir.c_str()) != 0) _exit(126);
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    for (const std::string& e : setup.env) putenv(const_cast<char*>(e.c_str()));
    if (setup.fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (const std::string& dir : setup.readOnly)
    std::filesystem::permissions(r.dir / dir, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  r.out = Slurp(r.dir / "stdout.txt");
  r.err = Slurp(r.dir / "stderr.txt");
  return r;
}

}  // namespace zen::e2e
