// The browser's keys as the game sees them (the window's key map, from DOM key events), and
// pointer positions on the scaled canvas as screen pixels.
#include "browser/dom_input.h"

#include <gtest/gtest.h>

#include <string>

namespace zen {
namespace {

// Checks two translations against tables: a browser key event into the byte string the game reads,
// and a point on the scaled canvas into a screen pixel. Key packs an event's texts and modifier
// bits into a DomKey, TranslateDomKey turns it into an optional string, and Ext builds the
// expected two-byte form, a zero byte followed by the scan code. An empty optional stands for an
// event that gives the game no key. The rows of a table share no state.
std::string Ext(int scanCode) {
  std::string key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}

// Each modifier is its own bit, so a row can combine them: kAlt | kAltGr | kCtrl is 1 + 8 + 2 =
// 11, and Key tests the bits one by one.
enum Mods { kNone = 0, kAlt = 1, kCtrl = 2, kShift = 4, kAltGr = 8, kNum = 16 };

// The braces fill DomKey by position. Neighbouring bools can be swapped without a compile error,
// so the order here must follow the struct's.
DomKey Key(const char* code, const char* key, int mods) {
  return DomKey{code,
                key,
                (mods & kAlt) != 0,
                (mods & kCtrl) != 0,
                (mods & kShift) != 0,
                (mods & kAltGr) != 0,
                (mods & kNum) != 0};
}

// Letters with Alt or Ctrl are matched by code, the key's place, while plain characters come from
// key, the text the layout gives. So KeyQ with the text "a" gives scan code 16 under Alt, and KeyC
// with a Cyrillic text gives byte 3 under Ctrl, C being the third letter. The AltGr row sets Alt
// and Ctrl too and still expects its character, so AltGr has to win over both.
TEST(DomKeys, KeyPressesBecomeTheWindowsPcKeys) {
  struct Case {
    const char* name;
    DomKey key;
    // Holds std::nullopt, not an empty string, where no key may reach the game; comparing
    // optionals tells the two apart.
    std::optional<std::string> expected;
  } cases[] = {
      {"Alt+Q", Key("KeyQ", "q", kAlt), Ext(16)},
      {"Alt+P", Key("KeyP", "p", kAlt), Ext(25)},
      {"Alt+A", Key("KeyA", "a", kAlt), Ext(30)},
      {"Alt+L", Key("KeyL", "l", kAlt), Ext(38)},
      {"Alt+Z", Key("KeyZ", "z", kAlt), Ext(44)},
      {"Alt+M", Key("KeyM", "m", kAlt), Ext(50)},
      {"Alt+[", Key("BracketLeft", "[", kAlt), Ext(26)},
      {"Alt+]", Key("BracketRight", "]", kAlt), Ext(27)},
      {"Alt+;", Key("Semicolon", ";", kAlt), Ext(39)},
      {"Alt+'", Key("Quote", "'", kAlt), Ext(40)},
      {"Alt+`", Key("Backquote", "`", kAlt), Ext(41)},
      {"Alt+\\", Key("Backslash", "\\", kAlt), Ext(43)},
      {"Alt+/", Key("Slash", "/", kAlt), Ext(53)},
      // By place: the key where Q sits on a PC keyboard, even if the layout calls it A.
      {"Alt+Q on a French layout", Key("KeyQ", "a", kAlt), Ext(16)},
      {"Alt with a key that has no Alt form", Key("Digit1", "1", kAlt), std::nullopt},
      {"Enter", Key("Enter", "Enter", kNone), "\r"},
      {"keypad Enter", Key("NumpadEnter", "Enter", kNone), "\r"},
      {"Esc", Key("Escape", "Escape", kNone), "\x1b"},
      {"Backspace", Key("Backspace", "Backspace", kNone), "\b"},
      {"Tab", Key("Tab", "Tab", kNone), "\t"},
      {"Shift+Tab", Key("Tab", "Tab", kShift), Ext(15)},
      {"Ctrl+C", Key("KeyC", "c", kCtrl), "\x03"},
      {"Ctrl+C by place on a Cyrillic layout", Key("KeyC", "\xd1", kCtrl), "\x03"},
      {"Ctrl+1", Key("Digit1", "1", kCtrl), std::nullopt},
      {"Home", Key("Home", "Home", kNone), Ext(71)},
      {"Up", Key("ArrowUp", "ArrowUp", kNone), Ext(72)},
      {"PgUp", Key("PageUp", "PageUp", kNone), Ext(73)},
      {"Left", Key("ArrowLeft", "ArrowLeft", kNone), Ext(75)},
      {"Right", Key("ArrowRight", "ArrowRight", kNone), Ext(77)},
      {"End", Key("End", "End", kNone), Ext(79)},
      {"Down", Key("ArrowDown", "ArrowDown", kNone), Ext(80)},
      {"PgDn", Key("PageDown", "PageDown", kNone), Ext(81)},
      {"Ins", Key("Insert", "Insert", kNone), Ext(82)},
      {"Del", Key("Delete", "Delete", kNone), Ext(83)},
      {"F1", Key("F1", "F1", kNone), Ext(59)},
      {"F10", Key("F10", "F10", kNone), Ext(68)},
      {"F12", Key("F12", "F12", kNone), Ext(134)},
      {"Num Lock off KP7", Key("Numpad7", "Home", kNone), Ext(71)},
      {"Num Lock off KP8", Key("Numpad8", "ArrowUp", kNone), Ext(72)},
      {"Num Lock off KP9", Key("Numpad9", "PageUp", kNone), Ext(73)},
      {"Num Lock off KP4", Key("Numpad4", "ArrowLeft", kNone), Ext(75)},
      {"Num Lock off KP5", Key("Numpad5", "Clear", kNone), Ext(76)},
      {"Num Lock off KP6", Key("Numpad6", "ArrowRight", kNone), Ext(77)},
      {"Num Lock off KP1", Key("Numpad1", "End", kNone), Ext(79)},
      {"Num Lock off KP2", Key("Numpad2", "ArrowDown", kNone), Ext(80)},
      {"Num Lock off KP3", Key("Numpad3", "PageDown", kNone), Ext(81)},
      {"Num Lock off KP0", Key("Numpad0", "Insert", kNone), Ext(82)},
      {"Num Lock off KP.", Key("NumpadDecimal", "Delete", kNone), Ext(83)},
      {"Num Lock on KP7", Key("Numpad7", "7", kNum), "7"},
      {"Num Lock on KP2", Key("Numpad2", "2", kNum), "2"},
      {"a", Key("KeyA", "a", kNone), "a"},
      {"Shift+A", Key("KeyA", "A", kShift), "A"},
      {"Space", Key("Space", " ", kNone), " "},
      {"AltGr types its character", Key("KeyQ", "@", kAlt | kAltGr | kCtrl), "@"},
      {"a character outside ASCII", Key("Semicolon", "\xc3\xb6", kNone), std::nullopt},
      {"Shift alone", Key("ShiftLeft", "Shift", kShift), std::nullopt},
      {"Alt alone", Key("AltLeft", "Alt", kAlt), std::nullopt},
      // The page's full-screen switches are never keys of the game.
      {"F11", Key("F11", "F11", kNone), std::nullopt},
      {"Alt+Enter", Key("Enter", "Enter", kAlt), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TranslateDomKey(c.key), c.expected);
  }
}

TEST(CanvasPoints, PositionsMapThroughTheScaleAndStayOnTheScreen) {
  struct Case {
    double x, y, width, height;
    // Expected pixels are rounded down, not to the nearest: 5 of 1280 gives 5 * 640 / 1280 = 2.5
    // and so 2, and 200.5 of 1440 gives 66.8 and so 66. Points past an edge are held to 0..639 and
    // 0..479, and a canvas of size zero has to give 0,0.
    int sx, sy;
  } cases[] = {
      {0, 0, 640, 480, 0, 0},
      {639.9, 479.9, 640, 480, 639, 479},
      {5, 7, 1280, 960, 2, 3},  // twice the size: two CSS pixels a screen pixel
      {1279, 959, 1280, 960, 639, 479},
      {300.5, 200.5, 1920, 1440, 100, 66},
      {-4, -1, 1280, 960, 0, 0},  // a drag that left the canvas is held at its edge
      {1500, 1000, 1280, 960, 639, 479},
      {10, 10, 0, 0, 0, 0},  // a canvas not laid out yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " on " << c.width << "x" << c.height);
    const ScreenPoint p = CanvasToScreen(c.x, c.y, c.width, c.height);
    EXPECT_EQ(p.x, c.sx);
    EXPECT_EQ(p.y, c.sy);
  }
}

}  // namespace
}  // namespace zen
