// DOM key events into PC keys, canvas positions into screen pixels.
#include "platform/web/dom_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/pc_key.h"
#include "platform/screen.h"

namespace zen {

namespace {

// A key named by its DOM code, which tells its position on the keyboard whatever the layout prints
// there.
struct Place {
  std::string_view code;
  int scanCode;
};

// Scan codes of the cursor block and the function keys.
constexpr Place kExtended[] = {
    {"Home", 71},   {"ArrowUp", 72},   {"PageUp", 73},  {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"End", 79},    {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82},   {"Delete", 83},
    {"F1", 59},     {"F2", 60},        {"F3", 61},      {"F4", 62},        {"F5", 63},
    {"F6", 64},     {"F7", 65},        {"F8", 66},      {"F9", 67},        {"F10", 68},
    {"F12", 134},
};

struct KeypadKey {
  std::string_view code;
  char digit;    // with Num Lock on
  int scanCode;  // with Num Lock off
};
// With Num Lock off a key shares its scan code with the cursor block: Numpad7 is then 71, the same
// as Home.
constexpr KeypadKey kKeypad[] = {
    {"Numpad7", '7', 71}, {"Numpad8", '8', 72}, {"Numpad9", '9', 73}, {"Numpad4", '4', 75},
    {"Numpad5", '5', 76}, {"Numpad6", '6', 77}, {"Numpad1", '1', 79}, {"Numpad2", '2', 80},
    {"Numpad3", '3', 81}, {"Numpad0", '0', 82}, {"NumpadDecimal", '.', 83},
};

constexpr Place kAltPlaces[] = {
    {"KeyQ", 16},         {"KeyW", 17},      {"KeyE", 18},      {"KeyR", 19},          {"KeyT", 20},
    {"KeyY", 21},         {"KeyU", 22},      {"KeyI", 23},      {"KeyO", 24},          {"KeyP", 25},
    {"BracketLeft", 26},  {"BracketRight", 27}, {"KeyA", 30},   {"KeyS", 31},          {"KeyD", 32},
    {"KeyF", 33},         {"KeyG", 34},      {"KeyH", 35},      {"KeyJ", 36},          {"KeyK", 37},
    {"KeyL", 38},         {"Semicolon", 39}, {"Quote", 40},     {"Backquote", 41},     {"Backslash", 43},
    {"KeyZ", 44},         {"KeyX", 45},      {"KeyC", 46},      {"KeyV", 47},          {"KeyB", 48},
    {"KeyN", 49},         {"KeyM", 50},      {"Comma", 51},     {"Period", 52},        {"Slash", 53},
};

// The letter key under Ctrl, by layout when the layout has Latin letters, else by place.
std::optional<int> ControlLetter(const DomKey& k) {
  // One byte means an ASCII character, as a letter beyond ASCII takes several in UTF-8. Either
  // case of C gives 3.
  if (k.key.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(k.key[0])));
    if (c >= 'a' && c <= 'z') return 1 + (c - 'a');
  }
  // Reached when the layout gives no Latin letter: the key at KeyC still gives 3 on a Cyrillic
  // layout.
  if (k.code.size() == 4 && k.code.starts_with("Key") && k.code[3] >= 'A' && k.code[3] <= 'Z') {
    return 1 + (k.code[3] - 'A');
  }
  return std::nullopt;
}

}  // namespace

// 0 stands for a place outside the table; no entry uses it as a scan code.
int AltScanCodeOfPlace(std::string_view code) {
  for (const Place& p : kAltPlaces)
    if (p.code == code) return p.scanCode;
  return 0;
}

// The order of the tests decides: the keypad and the named keys come before the modifiers, so Alt
// or Ctrl does not change what they give. An empty result puts nothing in the key buffer, though
// PumpEvents still counts the press.
std::optional<std::string> TranslateDomKey(const DomKey& k) {
  // AltGr may be reported as Ctrl and Alt together. Leaving it out here and in the Ctrl test lets
  // the character it types reach the plain case below.
  const bool alt = k.alt && !k.altGraph;
  if (k.code == "F11" || (alt && (k.code == "Enter" || k.code == "NumpadEnter"))) return std::nullopt;

  for (const KeypadKey& p : kKeypad) {
    if (p.code == k.code) return k.numLock ? std::string(1, p.digit) : ExtendedKey(p.scanCode);
  }
  if (k.code == "Enter" || k.code == "NumpadEnter") return std::string(1, '\r');
  if (k.code == "Escape") return std::string(1, '\x1b');
  if (k.code == "Backspace") return std::string(1, '\b');
  if (k.code == "Tab") return k.shift ? ExtendedKey(15) : std::string(1, '\t');
  for (const Place& p : kExtended)
    if (p.code == k.code) return ExtendedKey(p.scanCode);

  // Tested before Ctrl, so both held together give the Alt code. A place without one gives nothing
  // rather than its plain character.
  if (alt) {
    const int code = AltScanCodeOfPlace(k.code);
    if (code != 0) return ExtendedKey(code);
    return std::nullopt;
  }
  if (k.ctrl && !k.altGraph) {
    if (const auto letter = ControlLetter(k)) return std::string(1, static_cast<char>(*letter));
    return std::nullopt;
  }
  // Only plain ASCII has one meaning in the game's character set.
  if (k.key.size() == 1) {
    // Named keys such as "Shift" are longer than one byte and never get here; the range drops
    // control characters and DEL.
    const unsigned char c = static_cast<unsigned char>(k.key[0]);
    if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
  }
  return std::nullopt;
}

ScreenPoint CanvasToScreen(double x, double y, double width, double height) {
  // Written as a negated comparison so that NaN is caught along with zero and negative sizes,
  // before the division.
  if (!(width > 0.0) || !(height > 0.0)) return {0, 0};
  const auto map = [](double v, double size, int pixels) {
    // On a canvas 1280 wide showing 640 pixels, 641 gives 320.5 and so pixel 320. The right edge,
    // 1280, gives 640 and is held to 639.
    const double p = std::floor(v * pixels / size);
    // Clamped while still a double, since converting one outside int's range is undefined. A
    // position beyond the canvas sticks to its nearest edge.
    return static_cast<int>(std::clamp(p, 0.0, static_cast<double>(pixels - 1)));
  };
  return {map(x, width, kScreenWidth), map(y, height, kScreenHeight)};
}

}  // namespace zen
