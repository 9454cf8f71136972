// The 8x16 code page 437 character set the screen prints with.
#pragma once

#include <array>
#include <cstdint>

namespace zen {

// The glyph of a code page 437 character: 16 rows, top row first; the most
// significant bit of a row is its leftmost pixel. Characters the font lacks are blank.
const std::array<std::uint8_t, 16>& Cp437Glyph(unsigned char code);

}  // namespace zen
