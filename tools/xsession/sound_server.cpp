// The private PulseAudio server and the recording of its sink's monitor through parec.
#include "tools/xsession/sound_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zen::xsession {

namespace {

using Clock = std::chrono::steady_clock;

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, colon - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// Starts `argv` with these variables set on top of this process's, its stdout to `out` (or
// nowhere) and its stderr to the file `errorFile`.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment,
            int out, const std::string& errorFile) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(out >= 0 ? out : null, 1);
  const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  dup2(error >= 0 ? error : null, 2);
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  unsetenv("DISPLAY");  // nothing of an X session for the server to look for
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

bool Answers(const std::filesystem::path& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socketPath.string();
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  if (fd >= 0) close(fd);
  return connected;
}

// What a short command prints.
std::string OutputOf(const std::vector<std::string>& argv,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
  const pid_t pid = Spawn(argv, environment, pipeEnds[1], "/dev/null");
  close(pipeEnds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return out;
}

// The sink's latency in microseconds as the server reports it; negative when it does not.
long SinkLatencyUs(const SoundServer& server) {
  const std::string sinks = OutputOf({"pactl", "list", "sinks"}, server.ClientEnvironment());
  const std::size_t at = sinks.find("Latency: ");
  return at == std::string::npos ? -1 : std::atol(sinks.c_str() + at + 9);
}

}  // namespace

std::unique_ptr<SoundServer> SoundServer::Start(const std::filesystem::path& dir, std::string& why) {
  for (const char* program : {"pulseaudio", "parec", "pactl"}) {
    if (!OnPath(program)) {
      why = std::string(program) + " is not installed";
      return nullptr;
    }
  }
  std::filesystem::create_directories(dir / "home");
  std::filesystem::create_directories(dir / "runtime");
  std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
  {
    std::ofstream client(dir / "client.conf");
    client << "autospawn = no\n";
    // A client that plays at the server's default rate (a browser does) plays at the sink's,
    // so nothing is resampled on the way to it either.
    std::ofstream daemon(dir / "daemon.conf");
    daemon << "default-sample-rate = 48000\ndefault-sample-format = float32le\n";
  }
  const std::filesystem::path socketPath = dir / "native";
  const std::vector<std::string> argv = {
      // Real-time and high priority where it may have them, as a desktop's server has.
      "pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--realtime=yes",
      "--high-priority=yes", "--log-target=stderr",
      // The sink runs at the game's rate, so nothing is resampled between the two.
      "-L", "module-null-sink sink_name=zen rate=48000 channels=1 format=float32le", "-L",
      "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath.string()};
  const pid_t pid = Spawn(argv,
                          {{"HOME", (dir / "home").string()},
                           {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
                           {"XDG_CONFIG_HOME", (dir / "home").string()},
                           {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                           {"PULSE_CLIENTCONFIG", (dir / "client.conf").string()},
                           {"PULSE_CONFIG", (dir / "daemon.conf").string()}},
                          -1, (dir / "server.log").string());
  if (pid < 0) {
    why = "pulseaudio could not be started";
    return nullptr;
  }
  auto server = std::make_unique<SoundServer>(pid, dir);
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (!Answers(socketPath)) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      server->pid_ = -1;
      why = "pulseaudio ended at once: " + server->Log();
      return nullptr;
    }
    if (Clock::now() > end) {
      why = "pulseaudio did not answer within 10 s: " + server->Log();
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return server;
}

SoundServer::~SoundServer() { End(pid_); }

std::vector<std::pair<std::string, std::string>> SoundServer::ClientEnvironment() const {
  return {{"PULSE_SERVER", "unix:" + (dir_ / "native").string()},
          {"PULSE_CLIENTCONFIG", (dir_ / "client.conf").string()}};
}

std::string SoundServer::Log() const {
  std::ifstream in(dir_ / "server.log");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<SinkRecording> SinkRecording::Start(const SoundServer& server) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return nullptr;
  // Small fragments: each comes in about as soon as the sink has played it.
  const pid_t pid = Spawn({"parec", "--device=zen.monitor", "--rate=48000", "--channels=1", "--format=float32le",
                           "--raw", "--latency-msec=2"},
                          server.ClientEnvironment(), pipeEnds[1], "/dev/null");
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return nullptr;
  }
  auto recording = std::make_unique<SinkRecording>(pid, pipeEnds[0]);
  // A null sink plays ahead as far as its clients allow, up to 2 s while none asks for less:
  // what comes in then would be heard that much later. The recording asks for 2 ms, and the
  // sink comes down to it once it has played out what it had taken ahead.
  const auto end = Clock::now() + std::chrono::seconds(5);
  for (long us = SinkLatencyUs(server); us < 0 || us > 5000; us = SinkLatencyUs(server)) {
    if (Clock::now() > end) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return recording;
}

SinkRecording::SinkRecording(pid_t pid, int fd) : pid_(pid), fd_(fd), reader_([this] { Read(); }) {}

SinkRecording::~SinkRecording() {
  End(pid_);
  reader_.join();
  close(fd_);
}

void SinkRecording::Read() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return;
    const auto arrived = Clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    partial_.append(buffer, static_cast<std::size_t>(got));
    const std::size_t whole = partial_.size() / sizeof(float);
    const std::size_t before = samples_.size();
    samples_.resize(before + whole);
    std::memcpy(samples_.data() + before, partial_.data(), whole * sizeof(float));
    partial_.erase(0, whole * sizeof(float));
    // The last sample in was played by now: sample 0 no later than this.
    const auto played = arrived - std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(samples_.size()) / kSinkRate));
    if (!started_ || played < first_) first_ = played;
    started_ = true;
  }
}

bool SinkRecording::WaitFor(Clock::time_point moment, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (started_ && TimeOfLocked(static_cast<double>(samples_.size())) >= moment) return true;
    }
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool SinkRecording::HearOut(Clock::time_point from, std::chrono::milliseconds timeout) {
  const std::size_t first = IndexAt(from);
  const auto end = Clock::now() + timeout;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      std::size_t last = 0;
      bool heard = false;
      for (std::size_t i = first; i < samples_.size(); ++i) {
        if (std::fabs(samples_[i]) > 0.01f) {
          heard = true;
          last = i;
        }
      }
      if (heard && samples_.size() - last > kSinkRate / 20) return true;
    }
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::vector<float> SinkRecording::Samples(std::size_t first) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (first >= samples_.size()) return {};
  return {samples_.begin() + static_cast<std::ptrdiff_t>(first), samples_.end()};
}

std::size_t SinkRecording::IndexAt(Clock::time_point moment) {
  std::lock_guard<std::mutex> lock(mutex_);
  const double seconds = std::chrono::duration<double>(moment - first_).count();
  return seconds > 0 ? static_cast<std::size_t>(seconds * kSinkRate) : 0;
}

SinkRecording::Clock::time_point SinkRecording::TimeOf(double index) {
  std::lock_guard<std::mutex> lock(mutex_);
  return TimeOfLocked(index);
}

SinkRecording::Clock::time_point SinkRecording::TimeOfLocked(double index) const {
  return first_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(index / kSinkRate));
}

}  // namespace zen::xsession
