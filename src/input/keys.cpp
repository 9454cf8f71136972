// MapMenuShortcut, TranslateAltLetter, DialogKey and MovePointerByKey.
#include "input/keys.h"

#include <string_view>

#include "platform/dos_case.h"
#include "platform/pc_key.h"
#include "state/app.h"

namespace zen {

void MapMenuShortcut(std::string& key, std::int16_t& menu, std::int16_t& item) {
  if (key.size() != 2) return;
  key = key.substr(1);
  switch (static_cast<unsigned char>(key[0])) {
    case ScanCode(PcKey::A): menu = 0; item = -1; break;  // About box
    case ScanCode(PcKey::P): menu = 1; item = -1; break;
    case ScanCode(PcKey::M): menu = 2; item = -1; break;
    case ScanCode(PcKey::O): menu = 3; item = -1; break;
    case ScanCode(PcKey::H): menu = 4; item = -1; break;
    case ScanCode(PcKey::X): menu = 1; item = 8; break;   // Exit
    case ScanCode(PcKey::Z): menu = 2; item = 1; break;   // Undo
    case ScanCode(PcKey::R): menu = 2; item = 2; break;   // Redo
    default: break;
  }
}

void TranslateAltLetter(const InterfaceState& ui, std::string& key) {
  if (key.size() != 2) return;
  const int s = static_cast<unsigned char>(key[1]);
  if (s >= kFirstAltScanCode && s <= kLastAltScanCode) {
    key = std::string(1, static_cast<char>(ui.AltScanCodes[s - kFirstAltScanCode]));
  }
}

void DialogKey(const InterfaceState& ui, std::string& key) {
  TranslateAltLetter(ui, key);
  if (key.size() == 1) key[0] = UpperCased(key[0]);
}

void MovePointerByKey(App& app) {
  InterfaceState& ui = app.ui;
  const std::string& key = ui.KeyInput;
  if (key.size() != 1) return;
  auto in = [&](std::string_view group) { return group.find(key[0]) != std::string_view::npos; };
  std::int16_t& px = ui.PointerX;
  std::int16_t& py = ui.PointerY;
  if (app.game.GridType == 0) {
    if (in("OG714K") && px > 122) px -= ui.PointerStepX;
    if (in("QI936M") && px < 470) px += ui.PointerStepX;
    if (in("GI798H") && py > 132) py -= ui.PointerStepY;
    if (in("QO132P") && py < 350) py += ui.PointerStepY;
    return;
  }
  if (in("G7")) {
    if (px > 132 && py > 122) { px -= ui.PointerStepX; py -= 18; }
  } else if (in("I96M")) {
    if (px < 470 && py > 122) { px += ui.PointerStepX; py -= 18; }
  } else if (in("O14K")) {
    if (px > 132 && py < 380) { px -= ui.PointerStepX; py += 18; }
  } else if (in("Q3")) {
    if (px < 470 && py < 380) { px += ui.PointerStepX; py += 18; }
  } else if (in("8H")) {
    if (py > 132) py -= ui.PointerStepY;
  } else if (in("2P")) {
    if (py < 370) py += ui.PointerStepY;
  }
}

}  // namespace zen
