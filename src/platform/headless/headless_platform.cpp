// The headless backend: script steps at every keyboard poll and mouse query, the virtual
// clock, the virtual mouse and the dumps.
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "platform/files.h"
#include "platform/headless/screen_dump.h"
#include "platform/headless_platform.h"

namespace zen {
namespace {

// Plays a script as the player's input, on a clock that moves only as the game calls in. Key polls
// and mouse queries go through Step, which adds a millisecond and may hand one command to Take, so
// the poll or query then returns what that command changed. Clock reads and new frames can move
// time too, through Advance, which ends a run whose script is stuck. The run ends by throwing
// ProgramEnd: 0 once script and keys are used up, 2 for set-up trouble, 3 for a failure while
// running.
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int kClickHoldQueries = 3;
constexpr std::int64_t kFrameMs = 17;  // one picture at about 60 a second

[[noreturn]] void Fail(int status, const std::string& message) {
  std::cerr << "zendrilo: " << message << '\n';
  throw ProgramEnd{status};
}

}  // namespace

// The start time is widened to 64 bits before the multiplication, so a late hour cannot overflow
// on its way to milliseconds.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : script_(std::move(options.script)),
      startMs_(static_cast<std::int64_t>(options.start_seconds) * 1000),
      stallLimitMs_(options.stall_limit_ms),
      noMouse_(options.no_mouse) {
  if (!options.audio_log_path.empty()) {
    audioFile_ = std::make_unique<std::ofstream>(options.audio_log_path, std::ios::out | std::ios::trunc);
    if (!*audioFile_) Fail(2, "cannot create the audio log " + options.audio_log_path);
    audio_ = AudioLog(audioFile_.get());
  }
}

// Reports on stderr only if the script armed a fault, then disarms it, since the fault state does
// not belong to this object.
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

void HeadlessPlatform::Advance(std::int64_t ms) {
  elapsedMs_ += ms;
  // A scripted wait is no stall: the limit counts from its end if that is later than the last
  // progress. With a limit of 60000 and a wait until 90000, the run fails once the clock passes
  // 150000.
  if (elapsedMs_ - std::max(lastProgressMs_, waitUntilMs_) > stallLimitMs_) {
    std::ostringstream message;
    message << "the script made no progress for " << stallLimitMs_ / 1000 << " virtual seconds";
    if (next_ < script_.size()) {
      message << " (next command: line " << script_[next_].line << ")";
    } else {
      message << " (after its last command)";
    }
    Fail(3, message.str());
  }
}

void HeadlessPlatform::Step(Source source) {
  Advance(1);
  inputSinceClock_ = true;
  // Only mouse queries run the hold down, so key polls alone leave the script standing here until
  // the stall limit ends the run.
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
    lastProgressMs_ = elapsedMs_;
    Take(script_[next_++], source);
    return;
  }
  // Keys still queued put off the end, so the game can read the last ones before a later step ends
  // the run.
  if (keys_.empty()) throw ProgramEnd{0};
}

void HeadlessPlatform::Take(const ScriptCommand& command, Source source) {
  switch (command.kind) {
    case ScriptCommandKind::Key:
      keys_.push_back(command.key);
      break;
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
    case ScriptCommandKind::Wait:
      waitUntilMs_ = elapsedMs_ + command.wait_ms;
      break;
    case ScriptCommandKind::Shot: {
      std::string error;
      if (!WriteIndexedPng(command.file, ScreenImage(screen_), error)) {
        Fail(3, "script line " + std::to_string(command.line) + ": " + error);
      }
      break;
    }
    case ScriptCommandKind::Text:
      WriteFile(command.file, ScreenText(screen_));
      break;
    case ScriptCommandKind::FileFault:
      FileFaults::Process().Arm(command.fault_at, command.fault_error);
      faultArmed_ = true;
      break;
    case ScriptCommandKind::State:
      if (!stateDumper_) {
        Fail(3, "script line " + std::to_string(command.line) + ": the program gives no state to dump");
      }
      WriteFile(command.file, stateDumper_());
      break;
  }
}

void HeadlessPlatform::WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
  out << content;
  // Closing flushes the buffer, so the test below also catches a write that fails only then.
  out.close();
  if (!out) Fail(3, "cannot write " + path);
}

void HeadlessPlatform::AwaitFrame() {
  // An unchanged screen costs no virtual time.
  if (screen_.Version() == framedVersion_) return;
  framedVersion_ = screen_.Version();
  Advance(kFrameMs);
}

std::string HeadlessPlatform::PollKey() {
  // Stepping first lets a key command taken by this poll be returned by the same poll.
  Step(Source::Keyboard);
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

MouseResetResult HeadlessPlatform::MouseDriverReset() {
  if (noMouse_) return {0, 0};
  pointer_.Reset();
  buttons_ = 0;
  // Dropping a held click also lets the script go on at the next step.
  clickButton_ = 0;
  return {-1, 3};
}

MouseReading HeadlessPlatform::MouseDriverStatus() {
  Step(Source::Mouse);
  return {buttons_, pointer_.x(), pointer_.y()};
}

double HeadlessPlatform::Clock() {
  // A loop that only reads the clock would otherwise see time stand still; after a poll or query,
  // Step has already moved it.
  if (!inputSinceClock_) Advance(1);
  inputSinceClock_ = false;
  const std::int64_t ms = (startMs_ + elapsedMs_) % kDayMs;
  // Rounds down to whole ticks: 1000 ms gives 18 ticks, read as about 0.989 s, while 10000 ms
  // gives 182 ticks and exactly 10 s.
  const std::int64_t ticks = ms * 182 / 10000;
  // Exact whole seconds come out exact: ticks * 10 / 182 is a quotient of two exact integers.
  return static_cast<double>(ticks * 10) / 182.0;
}

std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const std::string& script_path, HeadlessOptions options) {
  std::ifstream in(script_path, std::ios::binary);
  if (!in) Fail(2, "cannot read the script " + script_path);
  std::ostringstream text;
  text << in.rdbuf();
  ParsedScript parsed = ParseScript(text.str());
  if (parsed.error) Fail(2, parsed.error->message);
  options.script = std::move(parsed.commands);
  return std::make_unique<HeadlessPlatform>(std::move(options));
}

}  // namespace zen
