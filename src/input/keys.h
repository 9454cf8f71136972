// Key translations: menu shortcuts, Alt+letter to letter, and the keyboard-mode pointer keys.
#pragma once

#include <cstdint>
#include <string>

#include "state/menu_items.h"

namespace zen {

struct App;
struct InterfaceState;

// The characters of the keys every dialog answers to.
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kCtrlC = 3;
inline constexpr char kBackspace = 8;

// Shortens a two-character key to its scan code in place and returns the selection of an Alt
// shortcut (item kOpenTheMenu: open that menu; Menu::About is the About box); any other key
// selects nothing.
MenuSelection MapMenuShortcut(std::string& key);
// Alt+letter (scan codes 16..50) becomes the one-character letter, or character 0.
void TranslateAltLetter(const InterfaceState& ui, std::string& key);
// How a dialog reads a key: Alt+letter as the letter, then a one-character key upper-cased.
void DialogKey(const InterfaceState& ui, std::string& key);
// Moves the keyboard-mode pointer by a key that MapMenuShortcut has seen.
void MovePointerByKey(App& app, const std::string& key);

}  // namespace zen
