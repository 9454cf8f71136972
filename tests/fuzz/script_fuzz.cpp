// Fuzzes the headless script parser. Its promise: a script is refused with a message naming
// a line it has, or every command lies within its limits and comes from a line that starts
// with its own command word, lines in order.
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "headless/script.h"

namespace {

using zen::ScriptCommand;
using zen::ScriptCommandKind;

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::string_view FirstWord(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  const std::size_t end = line.find_first_of(" \t\r");
  return line.substr(0, end);
}

// A key as the keyboard poll returns it: a plain character or a named control key, or
// character 0 and a scan code of the PC keyboard.
bool ValidKey(const std::string& key) {
  if (key.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(key[0]);
    return (c >= 32 && c < 127) || c == 3 || c == 8 || c == 9 || c == 13 || c == 27;
  }
  return key.size() == 2 && key[0] == '\0' && key[1] >= 16 && key[1] <= 83;
}

bool ValidButton(int b) { return b == zen::kLeftButton || b == zen::kRightButton || b == zen::kMiddleButton; }

// Not empty, no blank at either end, no control character anywhere.
bool ValidFileName(const std::string& f) {
  if (f.empty() || f.front() == ' ' || f.back() == ' ') return false;
  for (char c : f) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  }
  return true;
}

// The command words a command of this kind is written with.
bool WordMatches(ScriptCommandKind kind, std::string_view word) {
  switch (kind) {
    case ScriptCommandKind::Key: return word == "key" || word == "type";
    case ScriptCommandKind::Move: return word == "move";
    case ScriptCommandKind::Press: return word == "press";
    case ScriptCommandKind::Release: return word == "release";
    case ScriptCommandKind::Click: return word == "click";
    case ScriptCommandKind::Wait: return word == "wait";
    case ScriptCommandKind::Shot: return word == "shot";
    case ScriptCommandKind::Text: return word == "text";
    case ScriptCommandKind::State: return word == "state";
    case ScriptCommandKind::FileFault: return word == "filefault";
    case ScriptCommandKind::Close: return word == "close";
    case ScriptCommandKind::Signal: return word == "signal";
    case ScriptCommandKind::Fail: return word == "fail";
    case ScriptCommandKind::Repeat: return word == "repeat";
    case ScriptCommandKind::End: return word == "end";
    case ScriptCommandKind::Memory: return word == "memory";
    default: return !word.empty();
  }
}

void CheckLimits(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommandKind::Key: FUZZ_CHECK(ValidKey(c.key)); break;
    case ScriptCommandKind::Press:
    case ScriptCommandKind::Release:
    case ScriptCommandKind::Click: FUZZ_CHECK(ValidButton(c.button)); break;
    case ScriptCommandKind::Wait: FUZZ_CHECK(c.wait_ms >= 0 && c.wait_ms <= 1'000'000'000'000LL); break;
    case ScriptCommandKind::Shot:
    case ScriptCommandKind::Text:
    case ScriptCommandKind::State:
    case ScriptCommandKind::Memory: FUZZ_CHECK(ValidFileName(c.file)); break;
    case ScriptCommandKind::Repeat: FUZZ_CHECK(c.value >= 1); break;
    case ScriptCommandKind::FileFault: FUZZ_CHECK(c.fault_at >= 1 && c.fault_error >= 0 && c.fault_error < 4096); break;
    case ScriptCommandKind::Signal: FUZZ_CHECK(c.value == SIGTERM || c.value == SIGINT || c.value == SIGHUP); break;
    case ScriptCommandKind::Fail:
      FUZZ_CHECK((c.value >= 1 && c.value <= 32767) || c.value == zen::kFailMemory || c.value == zen::kFailProgram);
      break;
    default: break;
  }
}

}  // namespace

bool zen::fuzz::CheckInput(const std::string& text) {
  const std::vector<std::string_view> lines = Lines(text);
  const zen::ParsedScript script = zen::ParseScript(text);
  const int lineCount = static_cast<int>(lines.size());

  if (script.error) {
    const int n = script.error->line;
    FUZZ_CHECK(n >= 1 && n <= lineCount);
    FUZZ_CHECK(script.error->message.rfind("script line " + std::to_string(n) + ": ", 0) == 0);
    return false;
  }
  int previous = 1;
  bool inRepeat = false;
  for (const ScriptCommand& c : script.commands) {
    FUZZ_CHECK(c.line >= previous && c.line <= lineCount);
    previous = c.line;
    FUZZ_CHECK(WordMatches(c.kind, FirstWord(lines[c.line - 1])));
    CheckLimits(c);
    // Repeats come whole and one at a time: the platform's loop has one level.
    if (c.kind == ScriptCommandKind::Repeat) {
      FUZZ_CHECK(!inRepeat);
      inRepeat = true;
    } else if (c.kind == ScriptCommandKind::End) {
      FUZZ_CHECK(inRepeat);
      inRepeat = false;
    }
  }
  FUZZ_CHECK(!inRepeat);
  return true;
}
