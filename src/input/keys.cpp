// MapMenuShortcut, TranslateAltLetter, DialogKey and MovePointerByKey.
#include "input/keys.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "fileio/dos_case.h"
#include "platform/pc_key.h"
#include "state/app.h"
#include "state/menu_items.h"

namespace zen {

// Changes `key` even when it selects nothing: a two-character key always loses its first
// character. Any caller that needs the two-character form, such as TranslateAltLetter, has to use
// it before this call.
MenuSelection MapMenuShortcut(std::string& key) {
  if (key.size() != 2) return {};
  key = key.substr(1);
  switch (static_cast<unsigned char>(key[0])) {
    // These five only open a menu; X, Z and R further down pick an item directly.
    case ScanCode(PcKey::A): return {TableNumber(Menu::About), kOpenTheMenu};
    case ScanCode(PcKey::P): return {TableNumber(Menu::Game), kOpenTheMenu};
    case ScanCode(PcKey::M): return {TableNumber(Menu::Move), kOpenTheMenu};
    case ScanCode(PcKey::O): return {TableNumber(Menu::Options), kOpenTheMenu};
    case ScanCode(PcKey::H): return {TableNumber(Menu::Help), kOpenTheMenu};
    case ScanCode(PcKey::X): return {TableNumber(Menu::Game), TableNumber(GameItem::Exit)};
    case ScanCode(PcKey::Z): return {TableNumber(Menu::Move), TableNumber(MoveItem::Undo)};
    case ScanCode(PcKey::R): return {TableNumber(Menu::Move), TableNumber(MoveItem::Redo)};
    default: return {};
  }
}

// Works on the two-character form only. The table must have been filled by LoadAltScanCodes.
void TranslateAltLetter(const InterfaceState& ui, std::string& key) {
  if (key.size() != 2) return;
  const int s = static_cast<unsigned char>(key[1]);
  // This range is also the bounds check for the table index: scan code 16 reads entry 0.
  if (s >= kFirstAltScanCode && s <= kLastAltScanCode) {
    key = std::string(1, static_cast<char>(ui.AltScanCodes[s - kFirstAltScanCode]));
  }
}

// The order matters: translating first makes Alt+letter one character, which the second step then
// sees. Cursor keys have scan codes above the Alt range, so they stay two characters long and
// unchanged.
void DialogKey(const InterfaceState& ui, std::string& key) {
  TranslateAltLetter(ui, key);
  if (key.size() == 1) key[0] = UpperCased(key[0]);
}

void MovePointerByKey(App& app, const std::string& key) {
  InterfaceState& ui = app.ui;
  // A key still in its two-character form moves nothing, which is why MapMenuShortcut must have
  // shortened it.
  if (key.size() != 1) return;
  // A cursor key comes shortened to its scan code; a digit is the same key on the keypad with
  // Num Lock on (or typed on the top row).
  constexpr char kHome = ScanChar(PcKey::Home), kUp = ScanChar(PcKey::Up), kPageUp = ScanChar(PcKey::PageUp);
  constexpr char kLeft = ScanChar(PcKey::Left), kRight = ScanChar(PcKey::Right);
  constexpr char kEnd = ScanChar(PcKey::End), kDown = ScanChar(PcKey::Down), kPageDown = ScanChar(PcKey::PageDown);
  auto in = [&](std::initializer_list<char> group) {
    return std::find(group.begin(), group.end(), key[0]) != group.end();
  };
  std::int16_t& px = ui.PointerX;
  std::int16_t& py = ui.PointerY;
  if (app.game.GridType == GridKind::Square) {
    // The four tests are independent, so a corner key moves along both axes: Home matches this one
    // and the one for up. Each limit is checked before the step, so the pointer can end up to one
    // step past it.
    if (in({kEnd, kHome, '7', '1', '4', kLeft}) && px > 122) px -= ui.PointerStepX;
    if (in({kPageDown, kPageUp, '9', '3', '6', kRight}) && px < 470) px += ui.PointerStepX;
    if (in({kHome, kPageUp, '7', '9', '8', kUp}) && py > 132) py -= ui.PointerStepY;
    if (in({kPageDown, kEnd, '1', '3', '2', kDown}) && py < 350) py += ui.PointerStepY;
    return;
  }
  // On the other grids one branch at most runs, and a diagonal moves only if both axes are within
  // limits; otherwise the pointer stays put.
  if (in({kHome, '7'})) {
    if (px > 132 && py > 122) {
      px -= ui.PointerStepX;
      py -= 18;
    }
  } else if (in({kPageUp, '9', '6', kRight})) {
    // Right moves up and to the right here, and Left below moves down and to the left, so the two
    // undo each other. From y = 200, Right gives 182.
    if (px < 470 && py > 122) {
      px += ui.PointerStepX;
      py -= 18;
    }
  } else if (in({kEnd, '1', '4', kLeft})) {
    if (px > 132 && py < 380) {
      px -= ui.PointerStepX;
      py += 18;
    }
  } else if (in({kPageDown, '3'})) {
    if (px < 470 && py < 380) {
      px += ui.PointerStepX;
      py += 18;
    }
  } else if (in({'8', kUp})) {
    // Straight up and down use PointerStepY, while the diagonals use a fixed 18.
    if (py > 132) py -= ui.PointerStepY;
  } else if (in({'2', kDown})) {
    if (py < 370) py += ui.PointerStepY;
  }
}

}  // namespace zen
