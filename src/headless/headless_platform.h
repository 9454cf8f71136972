// The headless backend: the real program driven by a script, on a virtual clock, with
// screen pictures, text dumps and state dumps taken on the script's command.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/key_buffer.h"
#include "backend/mouse_pointer.h"
#include "backend/music.h"
#include "headless/audio_log.h"
#include "headless/script.h"
#include "platform/platform.h"

namespace zen {

struct HeadlessOptions {
  std::vector<ScriptCommand> script;
  int start_seconds = 12 * 3600;  // time of day the virtual clock starts at
  bool no_mouse = false;
  std::string audio_log_path;  // empty: no sound log
  // A run whose script has not moved on for this long (virtual time) ends with status 3.
  std::int64_t stall_limit_ms = 6LL * 3600 * 1000;
  // A run that polls this often without once waiting for input or the clock (Idle) has a
  // wait loop that spins: it ends with status 4.
  int spin_poll_limit = 50000;
};

// Exit statuses of a run that did not go as its script says; each comes with a line on stderr.
inline constexpr int kScriptUnusable = 2;  // the script cannot be read, or a line does not parse
inline constexpr int kOutputFailed = 3;    // an output was not written whole, or the run stalled
inline constexpr int kLoopSpins = 4;       // the program polled without ever waiting

class HeadlessPlatform : public Platform {
 public:
  // Throws ProgramEnd{kOutputFailed} (after a message on stderr) when the audio log cannot be
  // created.
  explicit HeadlessPlatform(HeadlessOptions options);
  // Tells on stderr what became of a file fault the script asked for.
  ~HeadlessPlatform() override;

  // The program's state as JSON, written by the script's `state` command.
  void SetStateDumper(std::function<std::string()> dumper) { stateDumper_ = std::move(dumper); }

  bool HasDisplay() override { return true; }
  std::string PollKey() override;
  MouseResetResult MouseDriverReset() override;
  void MouseDriverShow() override { pointer_.Show(); }
  void MouseDriverHide() override { pointer_.Hide(); }
  MouseReading MouseDriverStatus() override;
  void MouseDriverSetHorizontalRange(int lo, int hi) override { pointer_.SetHorizontalRange(lo, hi); }
  void MouseDriverSetVerticalRange(int lo, int hi) override { pointer_.SetVerticalRange(lo, hi); }
  double Clock() override;
  void Tone(double hertz, double seconds) override;
  void PlayMusic(std::string_view music) override;
  void Bell() override;
  void Present() override {}
  // Nothing to wait for on the virtual clock; the two waits only tell the spin watchdog
  // that this pass waited.
  // The virtual clock moves only by its own rules, whatever moment a wait names.
  // The virtual clock stands still while the program waits: the reading is the moment's.
  double Idle(double /*nextChange*/) override {
    pollsSinceIdle_ = 0;
    return Reading();
  }
  void IdleUntil(double /*reading*/) override { pollsSinceIdle_ = 0; }
  // The other program runs in real time: the run waits that long, and the virtual clock
  // moves on by as much.
  void AwaitOtherProgram(double seconds) override;
  // A changed screen is one picture: the virtual clock moves on by one display frame.
  void AwaitFrame() override;

  // Milliseconds the virtual clock has run since the start.
  std::int64_t ElapsedMs() const { return elapsedMs_; }
  const MousePointer& pointer() const { return pointer_; }
  int buttons() const { return buttons_; }

 private:
  enum class Source { Keyboard, Mouse };

  // One keyboard poll or mouse query: the clock moves on and the script may take a step.
  void Step(Source source);
  void Take(const ScriptCommand& command, Source source);
  void WriteFile(const std::string& path, const std::string& content);
  void AppendMemoryLine(const std::string& path);
  void CheckAudioLog();
  void Advance(std::int64_t ms);
  // The virtual clock as the program reads it now, in ticks, without moving it on.
  double Reading() const;

  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  std::size_t repeatStart_ = 0;  // the command after the open `repeat`
  long repeatsLeft_ = 0;
  // The PC's type-ahead buffer: keys a script types while the program reads none wait there,
  // and those beyond its 15 are lost, as a player's are.
  KeyBuffer keys_;
  bool keyboardPolled_ = false;  // the last step was a keyboard poll

  std::int64_t startMs_;
  std::int64_t elapsedMs_ = 0;
  bool inputSinceClock_ = true;  // the first Clock() reads the start time itself
  std::int64_t waitUntilMs_ = 0;
  std::int64_t lastProgressMs_ = 0;
  std::int64_t stallLimitMs_;
  std::uint64_t framedVersion_ = 0;  // the screen as the last AwaitFrame saw it
  int spinPollLimit_;
  int pollsSinceIdle_ = 0;

  bool noMouse_;
  MousePointer pointer_;
  int buttons_ = 0;
  int clickButton_ = 0;     // the button of a click still being held, 0 for none
  int clickHoldsLeft_ = 0;  // mouse queries that still see it down

  std::string audioPath_;
  std::unique_ptr<std::ofstream> audioFile_;
  AudioLog audio_;
  MusicPlayer music_;
  std::function<std::string()> stateDumper_;
  bool faultArmed_ = false;
};

}  // namespace zen
