// The input script of a headless run: its commands and the parser that reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zen {

enum class ScriptCommandKind {
  Key,
  Move,
  Press,
  Release,
  Click,
  Wait,
  Shot,
  Text,
  State,
  FileFault,
  Close,
  Signal,
  Fail,
  Repeat,
  End,
  Memory
};

// What a `fail` line makes the next poll throw: a failure with an error number (1..32767),
// or one of these two.
inline constexpr int kFailMemory = -1;   // out of memory
inline constexpr int kFailProgram = -2;  // a fault of the program itself

struct ScriptCommand {
  ScriptCommandKind kind = ScriptCommandKind::Key;
  int line = 0;     // where it came from, for messages
  std::string key;  // Key: the key as a keyboard poll returns it
  int x = 0;        // Move, Click
  int y = 0;
  int button = kLeftButton;  // Press, Release, Click
  std::int64_t wait_ms = 0;  // Wait
  std::string file;          // Shot, Text, State, Memory
  long fault_at = 0;         // FileFault: the file operation, from 1, that fails
  int fault_error = 0;       // FileFault: the error number; 0 for the usual one
  int value = 0;             // Signal: the signal number; Fail: the error number or kFail*;
                             // Repeat: how many times the lines up to its End run
};

struct ScriptError {
  int line;
  std::string message;  // "script line 7: cannot parse: ..."
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // set when a line did not parse; commands are then incomplete
};

// Reads a whole script; `type` lines become one Key command per character. The lines between
// `repeat N` and `end` are kept once and run N times, so a long run needs no long script; a
// repeat inside a repeat, and an end or a repeat without the other, are refused.
ParsedScript ParseScript(std::string_view text);

// A key name of a `key` line ("a", "Enter", "F5", "Alt+X", "KP7", ...) as the keyboard
// poll returns it: one character, or "\0" followed by the scan code.
std::optional<std::string> KeyFromName(std::string_view name);

}  // namespace zen
