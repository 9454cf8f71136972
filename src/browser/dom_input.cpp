// DOM key events into PC keys, canvas positions into screen pixels.
#include "browser/dom_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/pc_key.h"
#include "screen/screen.h"

namespace zen {

namespace {

// Turns a key press into the string for the key buffer, and a pointer position into a screen
// pixel. A key is tried by place first, its `code` looked up in the table and handed to BufferKey,
// then as a Ctrl letter, then as the single ASCII character in `key`. The first form that fits
// wins, so the order of the tests matters.
struct Place {
  std::string_view code;
  PcKey key;
};

// The PC keys by the DOM's name of their place.
constexpr Place kPlaces[] = {
    {"KeyQ", PcKey::Q},
    {"KeyW", PcKey::W},
    {"KeyE", PcKey::E},
    {"KeyR", PcKey::R},
    {"KeyT", PcKey::T},
    {"KeyY", PcKey::Y},
    {"KeyU", PcKey::U},
    {"KeyI", PcKey::I},
    {"KeyO", PcKey::O},
    {"KeyP", PcKey::P},
    {"BracketLeft", PcKey::LeftBracket},
    {"BracketRight", PcKey::RightBracket},
    {"KeyA", PcKey::A},
    {"KeyS", PcKey::S},
    {"KeyD", PcKey::D},
    {"KeyF", PcKey::F},
    {"KeyG", PcKey::G},
    {"KeyH", PcKey::H},
    {"KeyJ", PcKey::J},
    {"KeyK", PcKey::K},
    {"KeyL", PcKey::L},
    {"Semicolon", PcKey::Semicolon},
    {"Quote", PcKey::Quote},
    {"Backquote", PcKey::Backquote},
    {"Backslash", PcKey::Backslash},
    {"KeyZ", PcKey::Z},
    {"KeyX", PcKey::X},
    {"KeyC", PcKey::C},
    {"KeyV", PcKey::V},
    {"KeyB", PcKey::B},
    {"KeyN", PcKey::N},
    {"KeyM", PcKey::M},
    {"Comma", PcKey::Comma},
    {"Period", PcKey::Period},
    {"Slash", PcKey::Slash},
    {"Enter", PcKey::Enter},
    {"Escape", PcKey::Escape},
    {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},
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
    {"F11", PcKey::F11},
    {"F12", PcKey::F12},
    {"Home", PcKey::Home},
    {"ArrowUp", PcKey::Up},
    {"PageUp", PcKey::PageUp},
    {"ArrowLeft", PcKey::Left},
    {"ArrowRight", PcKey::Right},
    {"End", PcKey::End},
    {"ArrowDown", PcKey::Down},
    {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},
    {"Numpad7", PcKey::Keypad7},
    {"Numpad8", PcKey::Keypad8},
    {"Numpad9", PcKey::Keypad9},
    {"Numpad4", PcKey::Keypad4},
    {"Numpad5", PcKey::Keypad5},
    {"Numpad6", PcKey::Keypad6},
    {"Numpad1", PcKey::Keypad1},
    {"Numpad2", PcKey::Keypad2},
    {"Numpad3", PcKey::Keypad3},
    {"Numpad0", PcKey::Keypad0},
    {"NumpadDecimal", PcKey::KeypadDecimal},
    {"NumpadEnter", PcKey::KeypadEnter},
};

// A code outside the table, such as "Space", gives nullopt, which is no failure: the key can still
// be translated from its `key` text.
std::optional<PcKey> KeyAt(std::string_view code) {
  for (const Place& p : kPlaces)
    if (p.code == code) return p.key;
  return std::nullopt;
}

// The letter key under Ctrl, by layout when the layout has Latin letters, else by place.
std::optional<int> ControlLetter(const DomKey& k, std::optional<PcKey> place) {
  // A Cyrillic letter takes two bytes in UTF-8 and fails this test, so Ctrl with it goes by place:
  // KeyC gives 1 + ('C' - 'A') = 3, as a Latin c does.
  if (k.key.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(k.key[0])));
    if (c >= 'a' && c <= 'z') return 1 + (c - 'a');
  }
  if (place && Info(*place).kind == PcKeyKind::Typing) {
    const char cap = Info(*place).character;
    if (cap >= 'A' && cap <= 'Z') return 1 + (cap - 'A');
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TranslateDomKey(const DomKey& k) {
  // AltGr can arrive with Alt and Ctrl set too. It cancels both, here and in the Ctrl test below,
  // so an "@" typed with it reaches the ASCII test.
  const bool alt = k.alt && !k.altGraph;
  const std::optional<PcKey> place = KeyAt(k.code);
  if (place && IsFullScreenSwitch(*place, alt)) return std::nullopt;
  if (place) {
    if (auto key = BufferKey(*place, alt, k.shift, k.numLock)) return key;
  }
  // Without this an Alt combination that has no form would type its bare letter.
  if (alt) return std::nullopt;
  if (k.ctrl && !k.altGraph) {
    if (const auto letter = ControlLetter(k, place)) return std::string(1, static_cast<char>(*letter));
    return std::nullopt;
  }
  // Only plain ASCII has one meaning in the game's character set.
  if (k.key.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(k.key[0]);
    if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
  }
  return std::nullopt;
}

ScreenPoint CanvasToScreen(double x, double y, double width, double height) {
  // Written as negations so that a NaN size is caught along with zero and negative ones, before
  // the division.
  if (!(width > 0.0) || !(height > 0.0)) return {0, 0};
  const auto map = [](double v, double size, int pixels) {
    const double p = std::floor(v * pixels / size);
    // Clamped while still a double, since converting one beyond int's range is undefined. The far
    // edge needs it too: v equal to size gives p = pixels, one past the last.
    return static_cast<int>(std::clamp(p, 0.0, static_cast<double>(pixels - 1)));
  };
  return {map(x, width, kScreenWidth), map(y, height, kScreenHeight)};
}

}  // namespace zen
