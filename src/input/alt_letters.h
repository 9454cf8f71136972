// The Alt-letter table: for scan codes 16..50 the letter on that key, or 0.
#pragma once

namespace zen {

struct InterfaceState;

void LoadAltScanCodes(InterfaceState& ui);

}  // namespace zen
