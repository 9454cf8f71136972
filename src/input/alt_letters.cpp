// The letters of the keys with scan codes 16..50 (Q W E R T Y U I O P, A S D ... L, Z ... M),
// from the PC key table.
#include "input/alt_letters.h"

#include "platform/pc_key.h"
#include "state/interface_state.h"

namespace zen {

void LoadAltScanCodes(InterfaceState& ui) {
  ui.AltScanCodes.fill(0);
  for (const PcKeyInfo& k : kPcKeys) {
    const bool letter = k.kind == PcKeyKind::Typing && k.character >= 'A' && k.character <= 'Z';
    if (letter && k.scanCode <= kLastAltScanCode) ui.AltScanCodes[k.scanCode - kFirstAltScanCode] = k.character;
  }
}

}  // namespace zen
