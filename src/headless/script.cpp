// Parsing of the headless input script and of its key names.
#include "headless/script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <utility>
#include <variant>

#include "platform/pc_key.h"
#include "platform/time_of_day.h"

namespace zen {
namespace {

// The named keys of `key` lines; Space and Ctrl+C are characters, KP0..KP9 the keypad with
// Num Lock off.
struct NamedKey {
  // Matched with SameName, so "pgup" finds "PgUp" too.
  std::string_view name;
  // A char is returned as that one character; a PcKey goes through BufferKey first.
  std::variant<char, PcKey> key;
};

// KeyFromName searches this from the top and stops at the first match. Space has to be named here:
// Words splits at blanks, so a literal one cannot be the word after `key`.
constexpr NamedKey kNamedKeys[] = {
    {"Space", ' '},
    {"Enter", PcKey::Enter},
    {"Esc", PcKey::Escape},
    {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},
    {"Ctrl+C", '\x03'},
    {"Up", PcKey::Up},
    {"Down", PcKey::Down},
    {"Left", PcKey::Left},
    {"Right", PcKey::Right},
    {"Home", PcKey::Home},
    {"End", PcKey::End},
    {"PgUp", PcKey::PageUp},
    {"PgDn", PcKey::PageDown},
    {"Ins", PcKey::Insert},
    {"Del", PcKey::Delete},
    {"F1", PcKey::F1},
    {"F2", PcKey::F2},
    {"F3", PcKey::F3},
    {"F4", PcKey::F4},
    {"F5", PcKey::F5},
    {"F6", PcKey::F6},
    {"F7", PcKey::F7},
    {"F8", PcKey::F8},
    {"F9", PcKey::F9},
    {"F10", PcKey::F10},
    {"KP0", PcKey::Keypad0},
    {"KP1", PcKey::Keypad1},
    {"KP2", PcKey::Keypad2},
    {"KP3", PcKey::Keypad3},
    {"KP4", PcKey::Keypad4},
    {"KP5", PcKey::Keypad5},
    {"KP6", PcKey::Keypad6},
    {"KP7", PcKey::Keypad7},
    {"KP8", PcKey::Keypad8},
    {"KP9", PcKey::Keypad9},
    // Spelled-out names some script writers reach for.
    {"Escape", PcKey::Escape},
    {"Return", PcKey::Enter},
    {"Delete", PcKey::Delete},
};

// Compares without regard to case. The casts matter because std::tolower is undefined for a
// negative char other than EOF.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A carriage return is no blank here; ParseScript takes it off the line end itself.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same text; a view of nothing but blanks comes back empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits at runs of blanks.
std::vector<std::string_view> Words(std::string_view s) {
  // The words are views into `s`, so they are good only as long as its text lives.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    // Trailing blanks bring the loop here with `start` at the end of the text; the test keeps an
    // empty word out.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Takes the whole word or nothing: "12x" stops short of `end`, and a number too large for int sets
// `ec`. Both give nothing.
std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Seconds, fractional allowed, as whole milliseconds; no negatives, no exponents.
constexpr double kLongestWaitSeconds = kDaySeconds;

// Checks the characters before converting, so strtod sees only digits and at most one dot, and no
// sign, exponent, hex form or "inf". "1.5" gives 1500, ".5" gives 500, "0.0004" rounds to 0; a
// lone "." has no digit and is refused.
std::optional<std::int64_t> ParseSeconds(std::string_view s) {
  if (s.empty() || s.size() > 20) return std::nullopt;
  int dots = 0;
  int digits = 0;
  for (char c : s) {
    if (c == '.') {
      ++dots;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (dots > 1 || digits == 0) return std::nullopt;
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string copy(s);
  const double seconds = std::strtod(copy.c_str(), nullptr);
  // A wait is at most a day: the clock it moves is a time of day.
  if (!std::isfinite(seconds) || seconds > kLongestWaitSeconds) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

// `at` is the index where the optional button word would stand: 1 for press and release, 3 for
// click. No word there means the left button; a further word after it refuses the line.
std::optional<int> ParseButton(const std::vector<std::string_view>& words, std::size_t at) {
  if (words.size() == at) return kLeftButton;
  if (words.size() != at + 1) return std::nullopt;
  if (SameName(words[at], "left")) return kLeftButton;
  if (SameName(words[at], "right")) return kRightButton;
  if (SameName(words[at], "middle")) return kMiddleButton;
  return std::nullopt;
}

// An error number by its name or as a positive number.
std::optional<int> ErrorFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, int> kNames[] = {
      {"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EACCES", EACCES}, {"EROFS", EROFS}, {"EFBIG", EFBIG}, {"ENOENT", ENOENT}};
  for (const auto& [n, code] : kNames) {
    // Case counts here, unlike in key names: "eio" matches nothing and then fails as a number too.
    if (name == n) return code;
  }
  const std::optional<int> code = ParseInt(name);
  // Zero is refused, so a 0 in `fault_error` can only come from a filefault line without an ERROR
  // word.
  if (code && *code > 0 && *code < 4096) return code;
  return std::nullopt;
}

// The text after the command word: one blank separates them, the rest is kept as written.
std::string_view RestAfterCommand(std::string_view line) {
  // Expects the command word at the very start of `line`; ParseScript has removed the blanks
  // before it.
  std::size_t i = 0;
  while (i < line.size() && !IsSpace(line[i])) ++i;
  // Skips one blank only, so "type  hi" types a blank, then "hi". A line with just the command
  // word gives an empty rest.
  if (i < line.size()) ++i;
  return line.substr(i);
}

// Appends the commands of one line; false when it does not parse.
bool ParseLine(std::string_view line, int number, std::vector<ScriptCommand>& out) {
  const std::vector<std::string_view> words = Words(line);
  // There must be at least one word; ParseScript skips blank lines before calling. Each refusal
  // below returns before anything is appended, so `out` gains commands only from a line that
  // parses in full.
  const std::string_view verb = words[0];
  ScriptCommand c;
  c.line = number;

  if (verb == "key") {
    if (words.size() != 2) return false;
    std::optional<std::string> key = KeyFromName(words[1]);
    if (!key) return false;
    c.kind = ScriptCommandKind::Key;
    c.key = std::move(*key);
  } else if (verb == "type") {
    // Taken from the raw line and not from `words`, so that blanks inside and at the end of the
    // text are typed as well.
    const std::string_view text = RestAfterCommand(line);
    if (text.empty()) return false;
    // The whole text is checked before the first character is appended. Bytes of a UTF-8 sequence
    // lie above 126 and refuse the line.
    for (char ch : text) {
      const unsigned char code = static_cast<unsigned char>(ch);
      if ((code < 32 && ch != '\t') || code > 126) return false;  // keys are plain ASCII
    }
    c.kind = ScriptCommandKind::Key;
    // "type ab" appends two Key commands with the same line number. This branch returns by itself,
    // past the common push_back at the end.
    for (char ch : text) {
      c.key = std::string(1, ch);
      out.push_back(c);
    }
    return true;
  } else if (verb == "move" || verb == "click") {
    const bool click = verb == "click";
    // move needs exactly two numbers; click may have a button after them, and ParseButton turns
    // down anything beyond that.
    if (words.size() < 3 || (!click && words.size() != 3)) return false;
    std::optional<int> x = ParseInt(words[1]);
    std::optional<int> y = ParseInt(words[2]);
    // move gets a button as well, just so that the one check below serves both commands.
    std::optional<int> button = click ? ParseButton(words, 3) : std::optional<int>(kLeftButton);
    if (!x || !y || !button) return false;
    c.kind = click ? ScriptCommandKind::Click : ScriptCommandKind::Move;
    c.x = *x;
    c.y = *y;
    c.button = *button;
  } else if (verb == "press" || verb == "release") {
    std::optional<int> button = ParseButton(words, 1);
    if (!button) return false;
    c.kind = verb == "press" ? ScriptCommandKind::Press : ScriptCommandKind::Release;
    c.button = *button;
  } else if (verb == "wait") {
    if (words.size() != 2) return false;
    std::optional<std::int64_t> ms = ParseSeconds(words[1]);
    if (!ms) return false;
    c.kind = ScriptCommandKind::Wait;
    c.wait_ms = *ms;
  } else if (verb == "shot" || verb == "text" || verb == "state" || verb == "memory") {
    // Uses the rest of the line, so a name may hold blanks: "shot my pic.png" gives "my pic.png".
    // Blanks around it are dropped.
    const std::string_view file = Trim(RestAfterCommand(line));
    if (file.empty()) return false;
    // A control character (a NUL above all, which would cut the name short) is no part of a name.
    for (char ch : file) {
      if (static_cast<unsigned char>(ch) < 32 || ch == 127) return false;
    }
    c.kind = verb == "shot"    ? ScriptCommandKind::Shot
             : verb == "text"  ? ScriptCommandKind::Text
             : verb == "state" ? ScriptCommandKind::State
                               : ScriptCommandKind::Memory;
    c.file = std::string(file);
  } else if (verb == "filefault") {
    // filefault K [ERROR]: the K-th file operation from here on fails, as a failing disk would.
    if (words.size() != 2 && words.size() != 3) return false;
    const std::optional<int> k = ParseInt(words[1]);
    // 0 stands for the usual error of whichever operation fails.
    const std::optional<int> error = words.size() == 3 ? ErrorFromName(words[2]) : std::optional<int>(0);
    if (!k || *k < 1 || !error) return false;
    c.kind = ScriptCommandKind::FileFault;
    c.fault_at = *k;
    c.fault_error = *error;
  } else if (verb == "repeat") {
    if (words.size() != 2) return false;
    const std::optional<int> times = ParseInt(words[1]);
    // At least one run is required. Whether repeat and end pair up is checked in ParseScript, as
    // this function sees a single line.
    if (!times || *times < 1) return false;
    c.kind = ScriptCommandKind::Repeat;
    c.value = *times;
  } else if (verb == "end") {
    if (words.size() != 1) return false;
    c.kind = ScriptCommandKind::End;
  } else if (verb == "close") {
    if (words.size() != 1) return false;
    c.kind = ScriptCommandKind::Close;
  } else if (verb == "signal") {
    if (words.size() != 2) return false;
    // Only these three names are taken, in upper case; a signal number is refused.
    if (words[1] == "TERM") {
      c.value = SIGTERM;
    } else if (words[1] == "INT") {
      c.value = SIGINT;
    } else if (words[1] == "HUP") {
      c.value = SIGHUP;
    } else {
      return false;
    }
    c.kind = ScriptCommandKind::Signal;
  } else if (verb == "fail") {
    if (words.size() != 2) return false;
    // The two words map to negative values, which cannot clash with the error numbers 1..32767
    // accepted below.
    if (words[1] == "memory") {
      c.value = kFailMemory;
    } else if (words[1] == "program") {
      c.value = kFailProgram;
    } else {
      const std::optional<int> code = ParseInt(words[1]);
      if (!code || *code < 1 || *code > 32767) return false;
      c.value = *code;
    }
    c.kind = ScriptCommandKind::Fail;
  } else {
    return false;
  }
  // Reached by every command except `type`, with the fields of its kind filled in and the others
  // at their defaults.
  out.push_back(std::move(c));
  return true;
}

}  // namespace

// Tries a single character, then the table, then the Alt+ form. The single character comes first
// and keeps its case: "a" and "A" are different keys.
std::optional<std::string> KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const unsigned char ch = static_cast<unsigned char>(name[0]);
    // Leaves out the blank, control characters, DEL and all non-ASCII bytes.
    if (ch > 32 && ch < 127) return std::string(name);
    return std::nullopt;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (!SameName(name, k.name)) continue;
    if (const char* c = std::get_if<char>(&k.key)) return std::string(1, *c);
    return BufferKey(std::get<PcKey>(k.key), false, false, false);
  }
  // Exactly one character may follow "Alt+"; the size test also keeps name[4] in bounds.
  if (name.size() == 5 && SameName(name.substr(0, 4), "Alt+")) {
    const std::optional<PcKey> key = TypingKeyWithCap(name[4]);
    // Only keys in the Alt scan code range are taken, the same range TranslateAltLetter looks up;
    // a key outside it gives nothing.
    if (key && ScanCode(*key) >= kFirstAltScanCode && ScanCode(*key) <= kLastAltScanCode) return ExtendedKey(*key);
  }
  return std::nullopt;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript result;
  // Counts every line, blank ones and comments included, so messages match what an editor shows.
  int number = 0;
  int repeatLine = 0;  // the open repeat's line, 0 outside one
  // Sets the error and returns a copy of the result, with the commands gathered so far still in
  // it.
  auto refuse = [&result](int line, const std::string& why) {
    result.error = ScriptError{line, "script line " + std::to_string(line) + ": " + why};
    return result;
  };
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline `end` is npos, and the last line takes all that is left. Each pass
    // removes at least one character, so the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Accepts scripts with CRLF line ends; otherwise the '\r' would become part of a file name or
    // typed text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // Only leading blanks go: trailing ones may belong to a `type` text. `line` stays whole for
    // the error message.
    std::string_view body = line;
    while (!body.empty() && IsSpace(body.front())) body.remove_prefix(1);
    // "#" starts a comment only as the first non-blank character. The empty test must come first,
    // because front() needs a character.
    if (Trim(body).empty() || body.front() == '#') continue;
    if (!ParseLine(body, number, result.commands)) {
      return refuse(number, "cannot parse: " + std::string(line));
    }
    // back() is valid here, as a successful ParseLine has appended at least one command.
    const ScriptCommandKind kind = result.commands.back().kind;
    if (kind == ScriptCommandKind::Repeat) {
      if (repeatLine != 0) return refuse(number, "a repeat inside the repeat of line " + std::to_string(repeatLine));
      repeatLine = number;
    } else if (kind == ScriptCommandKind::End) {
      if (repeatLine == 0) return refuse(number, "an end without a repeat");
      repeatLine = 0;
    }
  }
  // Reports the line of the open repeat, since the end of the script would tell the writer little.
  if (repeatLine != 0) return refuse(repeatLine, "a repeat without an end");
  return result;
}

}  // namespace zen
