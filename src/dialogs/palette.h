// The game's own sixteen colours, set at start-up before the title is drawn.
#pragma once

#include <cstdint>

namespace zen {

// blue * 65536 + green * 256 + red, components 0..63.
inline constexpr std::int32_t kPalette[16] = {0,       40, 6440,  10280, 10240, 2621440, 2621480, 2631720,
                                              1315860, 63, 10303, 16191, 16128, 4128768, 4128831, 4144959};

}  // namespace zen
