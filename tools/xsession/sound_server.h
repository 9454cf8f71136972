// A sound server of its own for hearing what the game plays: PulseAudio in user mode with a
// private runtime directory and one null sink (48 kHz, mono), reached by nothing that does
// not ask for it by address; and recordings of that sink's monitor through parec, each
// sample with the moment the sink played it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zen::xsession {

inline constexpr int kSinkRate = 48000;

class SoundServer {
 public:
  // Null, with the reason in `why`, when pulseaudio or parec is not installed or the server
  // did not answer within a few seconds. Its files are kept in `dir`.
  static std::unique_ptr<SoundServer> Start(const std::filesystem::path& dir, std::string& why);
  SoundServer(pid_t pid, std::filesystem::path dir) : pid_(pid), dir_(std::move(dir)) {}
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;
  ~SoundServer();

  pid_t pid() const { return pid_; }
  // What a client's environment needs to reach this server and no other, and to start none.
  std::vector<std::pair<std::string, std::string>> ClientEnvironment() const;
  // The server's own lines (its log).
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path dir_;
};

// What reaches the sink, recorded from its monitor from the moment this starts.
class SinkRecording {
 public:
  using Clock = std::chrono::steady_clock;

  // Null when parec did not start, or the sink did not come down to playing no more than
  // 5 ms ahead of the moment within 5 s.
  static std::unique_ptr<SinkRecording> Start(const SoundServer& server);
  SinkRecording(pid_t pid, int fd);
  SinkRecording(const SinkRecording&) = delete;
  SinkRecording& operator=(const SinkRecording&) = delete;
  ~SinkRecording();

  // Waits until what the sink played up to `moment` has come in, or `timeout` has passed.
  bool WaitFor(Clock::time_point moment, std::chrono::milliseconds timeout);
  // Waits until what followed `from` sounded and then fell silent for 50 ms (longer than any
  // rest within one of the game's sounds); false when that did not come within `timeout`.
  bool HearOut(Clock::time_point from, std::chrono::milliseconds timeout);
  // The samples so far, -1..1; those from `first` on.
  std::vector<float> Samples(std::size_t first = 0);
  // The sample the sink played at `moment` (between samples, the one before).
  std::size_t IndexAt(Clock::time_point moment);
  // When the sink played sample `index` (fractions between samples): the sink plays at its
  // rate on the monotonic clock, and a sample comes in no sooner than it was played, so the
  // earliest that fits every arrival is taken (true to the 2 ms the monitor is asked for).
  Clock::time_point TimeOf(double index);

 private:
  void Read();
  Clock::time_point TimeOfLocked(double index) const;

  pid_t pid_;
  int fd_;
  std::mutex mutex_;
  std::vector<float> samples_;
  std::string partial_;  // bytes of a sample not yet whole
  bool started_ = false;
  Clock::time_point first_{};  // when sample 0 was played
  std::thread reader_;
};

}  // namespace zen::xsession
