// The letters of the keys with scan codes 16..50 (Q W E R T Y U I O P, A S D ... L, Z ... M).
#include "input/alt_letters.h"

#include "state/interface_state.h"

namespace zen {

void LoadAltScanCodes(InterfaceState& ui) {
  static constexpr std::int16_t kLetters[35] = {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 0,  0,
                                                0,  0,  65, 83, 68, 70, 71, 72, 74, 75, 76, 0,
                                                0,  0,  0,  0,  90, 88, 67, 86, 66, 78, 77};
  for (int i = 0; i < 35; ++i) ui.AltScanCodes[i] = kLetters[i];
}

}  // namespace zen
