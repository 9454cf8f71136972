// Browser input in the game's terms: DOM key events into the PC's key forms (the same map
// as the window's), and pointer positions on the scaled canvas into screen pixels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zen {

// The fields of a DOM KeyboardEvent the translation looks at.
struct DomKey {
  std::string code;  // the key's place: "KeyQ", "Numpad7", "ArrowUp", "F1"
  std::string key;   // what it means under the layout: "q", "Q", "Home", "Enter"
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool altGraph = false;  // AltGr types characters on many layouts: it makes no Alt keys
  bool numLock = false;
};

// The key a press puts in the buffer: a character, a control code or "\0" + scan code;
// nothing for a modifier alone or a key the PC has no form for. The full-screen switches
// (F11, Alt+Enter) are the page's and are never translated.
std::optional<std::string> TranslateDomKey(const DomKey& key);

struct ScreenPoint {
  int x;
  int y;
};

// A point on the canvas as the page shows it (CSS pixels from its top-left corner, the
// canvas `width` x `height` CSS pixels large) as a screen pixel, clamped to the screen.
ScreenPoint CanvasToScreen(double x, double y, double width, double height);

}  // namespace zen
