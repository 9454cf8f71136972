// The headless backend: script steps at every keyboard poll and mouse query, the virtual
// clock, the virtual mouse and the dumps.
#include "headless/headless_platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "fileio/files.h"
#include "headless/headless_backend.h"
#include "headless/screen_dump.h"
#include "platform/pc_timer.h"
#include "platform/signals.h"

namespace zen {
namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int kClickHoldQueries = 3;
constexpr std::int64_t kFrameMs = 17;  // one picture at about 60 a second
// Far more than any script needs; a script is read whole before the run starts.
constexpr std::size_t kScriptFileLimit = 64 * 1024 * 1024;

[[noreturn]] void Fail(int status, const std::string& message) {
  std::cerr << "zendrilo: " << message << '\n';
  throw ProgramEnd{status};
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : script_(std::move(options.script)),
      startMs_(static_cast<std::int64_t>(options.start_seconds) * 1000),
      stallLimitMs_(options.stall_limit_ms),
      spinPollLimit_(options.spin_poll_limit),
      noMouse_(options.no_mouse),
      audioPath_(options.audio_log_path) {
  if (!audioPath_.empty()) {
    errno = 0;
    audioFile_ = std::make_unique<std::ofstream>(audioPath_, std::ios::out | std::ios::trunc);
    if (!*audioFile_) {
      Fail(kOutputFailed, "cannot create the audio log " + audioPath_ + ": " + std::strerror(errno ? errno : EIO));
    }
    audio_ = AudioLog(audioFile_.get());
  }
}

HeadlessPlatform::~HeadlessPlatform() {
  if (!faultArmed_) return;
  FileFaults& faults = FileFaults::Process();
  if (const auto op = faults.fired()) {
    std::cerr << "zendrilo: file fault struck: " << FileOpName(*op) << "\n";
  } else {
    std::cerr << "zendrilo: file fault never struck: " << faults.count() << " file operations\n";
  }
  faults.Disarm();
}

// Every line of the sound log is flushed as it is written, so a failed write shows at once.
void HeadlessPlatform::CheckAudioLog() {
  if (audioFile_ && !*audioFile_) Fail(kOutputFailed, "cannot write the audio log " + audioPath_);
}

void HeadlessPlatform::Tone(double hertz, double seconds) {
  audio_.Tone(hertz, seconds);
  CheckAudioLog();
}

void HeadlessPlatform::PlayMusic(std::string_view music) {
  audio_.Music(music_.Parse(music));
  CheckAudioLog();
}

void HeadlessPlatform::Bell() {
  audio_.Bell();
  CheckAudioLog();
}

void HeadlessPlatform::Advance(std::int64_t ms) {
  elapsedMs_ += ms;
  if (elapsedMs_ - std::max(lastProgressMs_, waitUntilMs_) > stallLimitMs_) {
    std::ostringstream message;
    message << "the script made no progress for " << stallLimitMs_ / 1000 << " virtual seconds";
    if (next_ < script_.size()) {
      message << " (next command: line " << script_[next_].line << ")";
    } else {
      message << " (after its last command)";
    }
    Fail(kOutputFailed, message.str());
  }
}

void HeadlessPlatform::Step(Source source) {
  if (++pollsSinceIdle_ > spinPollLimit_) {
    Fail(kLoopSpins, "the program polled " + std::to_string(spinPollLimit_) +
                         " times without waiting for input or the clock: a wait loop spins");
  }
  Advance(1);
  inputSinceClock_ = true;
  // While a key waits for a program that reads the keyboard as well as the mouse, the
  // script's next key comes at a keyboard poll, so keys come no faster than it reads them;
  // a program that reads only the mouse meanwhile finds them waiting in the buffer.
  const bool readsKeys = keyboardPolled_;
  keyboardPolled_ = source == Source::Keyboard;
  if (clickButton_ != 0) {
    // A click is held for a few mouse queries before the script goes on.
    if (source == Source::Mouse) {
      if (clickHoldsLeft_ > 0) {
        --clickHoldsLeft_;
      } else {
        buttons_ &= ~clickButton_;
        clickButton_ = 0;
        lastProgressMs_ = elapsedMs_;
      }
    }
    return;
  }
  if (elapsedMs_ < waitUntilMs_) return;
  if (next_ < script_.size()) {
    if (source == Source::Mouse && readsKeys && !keys_.Empty() && script_[next_].kind == ScriptCommandKind::Key) {
      return;
    }
    lastProgressMs_ = elapsedMs_;
    Take(script_[next_++], source);
    return;
  }
  if (keys_.Empty()) throw ProgramEnd{0};
}

void HeadlessPlatform::Take(const ScriptCommand& command, Source source) {
  switch (command.kind) {
    case ScriptCommandKind::Key: keys_.Push(command.key); break;
    case ScriptCommandKind::Move:
      if (!noMouse_) pointer_.SetPosition(command.x, command.y);
      break;
    case ScriptCommandKind::Press:
      if (!noMouse_) buttons_ |= command.button;
      break;
    case ScriptCommandKind::Release:
      if (!noMouse_) buttons_ &= ~command.button;
      break;
    case ScriptCommandKind::Click:
      if (noMouse_) break;
      pointer_.SetPosition(command.x, command.y);
      buttons_ |= command.button;
      clickButton_ = command.button;
      // The query that takes the click already sees the button down.
      clickHoldsLeft_ = source == Source::Mouse ? kClickHoldQueries - 1 : kClickHoldQueries;
      break;
    case ScriptCommandKind::Wait: waitUntilMs_ = elapsedMs_ + command.wait_ms; break;
    case ScriptCommandKind::Shot: {
      std::string error;
      if (!WriteIndexedPng(command.file, ScreenImage(screen_), error)) {
        Fail(kOutputFailed, "script line " + std::to_string(command.line) + ": " + error);
      }
      break;
    }
    case ScriptCommandKind::Text: WriteFile(command.file, ScreenText(screen_)); break;
    case ScriptCommandKind::Repeat:
      repeatStart_ = next_;
      repeatsLeft_ = command.value;
      break;
    case ScriptCommandKind::End:
      if (--repeatsLeft_ > 0) next_ = repeatStart_;
      break;
    case ScriptCommandKind::Memory: AppendMemoryLine(command.file); break;
    case ScriptCommandKind::FileFault:
      FileFaults::Process().Arm(command.fault_at, command.fault_error);
      faultArmed_ = true;
      break;
    case ScriptCommandKind::State:
      if (!stateDumper_) {
        Fail(kOutputFailed, "script line " + std::to_string(command.line) + ": the program gives no state to dump");
      }
      WriteFile(command.file, stateDumper_());
      break;
    case ScriptCommandKind::Close: RequestClose(); break;
    case ScriptCommandKind::Signal:
      // The real handler takes it, as it would a signal from outside.
      InstallCloseSignalHandlers();
      std::raise(command.value);
      break;
    case ScriptCommandKind::Fail:
      if (command.value == kFailMemory) throw std::bad_alloc();
      if (command.value == kFailProgram) throw std::logic_error("a fault injected by the script");
      throw std::system_error(command.value, std::generic_category(), "a failure injected by the script");
  }
}

void HeadlessPlatform::WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) Fail(kOutputFailed, "cannot write " + path);
}

// One line "<virtual seconds since the start> <resident kB>" added to the file.
void HeadlessPlatform::AppendMemoryLine(const std::string& path) {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  std::ofstream out(path, std::ios::out | std::ios::binary | std::ios::app);
  out << elapsedMs_ / 1000 << ' ' << resident * (::sysconf(_SC_PAGESIZE) / 1024) << '\n';
  out.close();
  if (!statm || !out) Fail(kOutputFailed, "cannot write " + path);
}

void HeadlessPlatform::AwaitOtherProgram(double seconds) {
  pollsSinceIdle_ = 0;
  const auto ms = static_cast<std::int64_t>(seconds * 1000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  Advance(ms);
}

void HeadlessPlatform::AwaitFrame() {
  if (screen_.Version() == framedVersion_) return;
  framedVersion_ = screen_.Version();
  Advance(kFrameMs);
}

std::string HeadlessPlatform::PollKey() {
  Step(Source::Keyboard);
  return keys_.Pop();
}

MouseResetResult HeadlessPlatform::MouseDriverReset() {
  if (noMouse_) return {0, 0};
  pointer_.Reset();
  buttons_ = 0;
  clickButton_ = 0;
  return {-1, kMouseButtons};
}

MouseReading HeadlessPlatform::MouseDriverStatus() {
  Step(Source::Mouse);
  return {buttons_, pointer_.x(), pointer_.y()};
}

double HeadlessPlatform::Clock() {
  if (!inputSinceClock_) Advance(1);
  inputSinceClock_ = false;
  return Reading();
}

double HeadlessPlatform::Reading() const {
  const std::int64_t ms = (startMs_ + elapsedMs_) % kDayMs;
  const std::int64_t ticks = ms * kTicksPerTenSeconds / 10000;
  // Exact whole seconds come out exact: tenths of seconds over ticks per ten seconds is a
  // quotient of two exact integers.
  return static_cast<double>(ticks * 10) / kTicksPerTenSeconds;
}

std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const std::string& script_path, HeadlessOptions options) {
  const FileRead script = ReadWholeFile(script_path, kScriptFileLimit, Links::Follow);
  if (!script.ok()) Fail(kScriptUnusable, "cannot read the script " + script_path + ": " + std::strerror(script.error));
  ParsedScript parsed = ParseScript(script.bytes);
  if (parsed.error) Fail(kScriptUnusable, parsed.error->message);
  options.script = std::move(parsed.commands);
  return std::make_unique<HeadlessPlatform>(std::move(options));
}

}  // namespace zen
