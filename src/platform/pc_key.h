// The keys of the PC keyboard the game knows, each with its scan code, written once here for
// the backends' key maps, the script's key names and the game's own key tests; and the form
// a key takes in the PC's keyboard buffer.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace zen {

// A key by its place on the PC keyboard (the US key caps name the typing keys).
enum class PcKey : std::uint8_t {
  Q,
  W,
  E,
  R,
  T,
  Y,
  U,
  I,
  O,
  P,
  LeftBracket,
  RightBracket,
  A,
  S,
  D,
  F,
  G,
  H,
  J,
  K,
  L,
  Semicolon,
  Quote,
  Backquote,
  Backslash,
  Z,
  X,
  C,
  V,
  B,
  N,
  M,
  Comma,
  Period,
  Slash,
  Enter,
  Escape,
  Backspace,
  Tab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PageUp,
  Left,
  Right,
  End,
  Down,
  PageDown,
  Insert,
  Delete,
  Keypad7,
  Keypad8,
  Keypad9,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad0,
  KeypadDecimal,
  KeypadEnter,
};

// How a key shows in the buffer.
enum class PcKeyKind : std::uint8_t {
  Typing,    // gives the layout's character; with Alt, "\0" + scan code
  Control,   // gives its control character (Shift+Tab: "\0" + 15)
  Extended,  // always "\0" + scan code
  Keypad,    // its digit with Num Lock on, else "\0" + scan code
};

struct PcKeyInfo {
  PcKey key;
  PcKeyKind kind;
  int scanCode;    // what follows character 0 in the buffer
  char character;  // Typing: the US key cap; Control: the character; Keypad: the digit
};

inline constexpr int kScanShiftTab = 15;

inline constexpr PcKeyInfo kPcKeys[] = {
    {PcKey::Q, PcKeyKind::Typing, 16, 'Q'},
    {PcKey::W, PcKeyKind::Typing, 17, 'W'},
    {PcKey::E, PcKeyKind::Typing, 18, 'E'},
    {PcKey::R, PcKeyKind::Typing, 19, 'R'},
    {PcKey::T, PcKeyKind::Typing, 20, 'T'},
    {PcKey::Y, PcKeyKind::Typing, 21, 'Y'},
    {PcKey::U, PcKeyKind::Typing, 22, 'U'},
    {PcKey::I, PcKeyKind::Typing, 23, 'I'},
    {PcKey::O, PcKeyKind::Typing, 24, 'O'},
    {PcKey::P, PcKeyKind::Typing, 25, 'P'},
    {PcKey::LeftBracket, PcKeyKind::Typing, 26, '['},
    {PcKey::RightBracket, PcKeyKind::Typing, 27, ']'},
    {PcKey::A, PcKeyKind::Typing, 30, 'A'},
    {PcKey::S, PcKeyKind::Typing, 31, 'S'},
    {PcKey::D, PcKeyKind::Typing, 32, 'D'},
    {PcKey::F, PcKeyKind::Typing, 33, 'F'},
    {PcKey::G, PcKeyKind::Typing, 34, 'G'},
    {PcKey::H, PcKeyKind::Typing, 35, 'H'},
    {PcKey::J, PcKeyKind::Typing, 36, 'J'},
    {PcKey::K, PcKeyKind::Typing, 37, 'K'},
    {PcKey::L, PcKeyKind::Typing, 38, 'L'},
    {PcKey::Semicolon, PcKeyKind::Typing, 39, ';'},
    {PcKey::Quote, PcKeyKind::Typing, 40, '\''},
    {PcKey::Backquote, PcKeyKind::Typing, 41, '`'},
    {PcKey::Backslash, PcKeyKind::Typing, 43, '\\'},
    {PcKey::Z, PcKeyKind::Typing, 44, 'Z'},
    {PcKey::X, PcKeyKind::Typing, 45, 'X'},
    {PcKey::C, PcKeyKind::Typing, 46, 'C'},
    {PcKey::V, PcKeyKind::Typing, 47, 'V'},
    {PcKey::B, PcKeyKind::Typing, 48, 'B'},
    {PcKey::N, PcKeyKind::Typing, 49, 'N'},
    {PcKey::M, PcKeyKind::Typing, 50, 'M'},
    {PcKey::Comma, PcKeyKind::Typing, 51, ','},
    {PcKey::Period, PcKeyKind::Typing, 52, '.'},
    {PcKey::Slash, PcKeyKind::Typing, 53, '/'},
    {PcKey::Enter, PcKeyKind::Control, 28, '\r'},
    {PcKey::Escape, PcKeyKind::Control, 1, '\x1b'},
    {PcKey::Backspace, PcKeyKind::Control, 14, '\b'},
    {PcKey::Tab, PcKeyKind::Control, 15, '\t'},
    {PcKey::F1, PcKeyKind::Extended, 59, 0},
    {PcKey::F2, PcKeyKind::Extended, 60, 0},
    {PcKey::F3, PcKeyKind::Extended, 61, 0},
    {PcKey::F4, PcKeyKind::Extended, 62, 0},
    {PcKey::F5, PcKeyKind::Extended, 63, 0},
    {PcKey::F6, PcKeyKind::Extended, 64, 0},
    {PcKey::F7, PcKeyKind::Extended, 65, 0},
    {PcKey::F8, PcKeyKind::Extended, 66, 0},
    {PcKey::F9, PcKeyKind::Extended, 67, 0},
    {PcKey::F10, PcKeyKind::Extended, 68, 0},
    {PcKey::F11, PcKeyKind::Extended, 133, 0},
    {PcKey::F12, PcKeyKind::Extended, 134, 0},
    {PcKey::Home, PcKeyKind::Extended, 71, 0},
    {PcKey::Up, PcKeyKind::Extended, 72, 0},
    {PcKey::PageUp, PcKeyKind::Extended, 73, 0},
    {PcKey::Left, PcKeyKind::Extended, 75, 0},
    {PcKey::Right, PcKeyKind::Extended, 77, 0},
    {PcKey::End, PcKeyKind::Extended, 79, 0},
    {PcKey::Down, PcKeyKind::Extended, 80, 0},
    {PcKey::PageDown, PcKeyKind::Extended, 81, 0},
    {PcKey::Insert, PcKeyKind::Extended, 82, 0},
    {PcKey::Delete, PcKeyKind::Extended, 83, 0},
    {PcKey::Keypad7, PcKeyKind::Keypad, 71, '7'},
    {PcKey::Keypad8, PcKeyKind::Keypad, 72, '8'},
    {PcKey::Keypad9, PcKeyKind::Keypad, 73, '9'},
    {PcKey::Keypad4, PcKeyKind::Keypad, 75, '4'},
    {PcKey::Keypad5, PcKeyKind::Keypad, 76, '5'},
    {PcKey::Keypad6, PcKeyKind::Keypad, 77, '6'},
    {PcKey::Keypad1, PcKeyKind::Keypad, 79, '1'},
    {PcKey::Keypad2, PcKeyKind::Keypad, 80, '2'},
    {PcKey::Keypad3, PcKeyKind::Keypad, 81, '3'},
    {PcKey::Keypad0, PcKeyKind::Keypad, 82, '0'},
    {PcKey::KeypadDecimal, PcKeyKind::Keypad, 83, '.'},
    {PcKey::KeypadEnter, PcKeyKind::Control, 28, '\r'},
};

constexpr const PcKeyInfo& Info(PcKey key) { return kPcKeys[static_cast<int>(key)]; }

// The table is in the order of the names, so a key finds its entry at once.
constexpr bool InNameOrder() {
  for (int i = 0; i < static_cast<int>(std::size(kPcKeys)); ++i) {
    if (static_cast<int>(kPcKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(InNameOrder());

constexpr int ScanCode(PcKey key) { return Info(key).scanCode; }
// The keys from Q to M give Alt letters: scan codes 16..50.
inline constexpr int kFirstAltScanCode = ScanCode(PcKey::Q);
inline constexpr int kLastAltScanCode = ScanCode(PcKey::M);

// The scan code as the second character of an extended key.
constexpr char ScanChar(PcKey key) { return static_cast<char>(ScanCode(key)); }

// A key with no character (cursor and function keys, Alt letters): "\0" and its scan code.
inline std::string ExtendedKey(int scanCode) {
  std::string key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}
inline std::string ExtendedKey(PcKey key) { return ExtendedKey(ScanCode(key)); }

// The full-screen switches of the window and the page (F11, Alt+Enter): never a key.
constexpr bool IsFullScreenSwitch(PcKey key, bool alt) {
  return key == PcKey::F11 || (alt && (key == PcKey::Enter || key == PcKey::KeypadEnter));
}

// What a press of the key puts in the buffer, apart from the characters the layout types
// and the Ctrl letters, which each host knows best: nothing for a typing key without Alt.
// `alt` is a plain Alt (not AltGr).
std::optional<std::string> BufferKey(PcKey key, bool alt, bool shift, bool numLock);

// The typing key whose US cap is this character (either case), as the script names Alt keys.
std::optional<PcKey> TypingKeyWithCap(char cap);

}  // namespace zen
