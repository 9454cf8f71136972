// The screen as a canvas's RGBA pixels: each attribute's colour through the palette, and
// the part whose colours changed since the last picture, so that only it is sent; and the
// page's icon.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace zen {

// A part of the screen as RGBA pixels, row by row, colour 0 transparent: the page's icon.
std::vector<std::uint8_t> IconPixels(const Screen& screen, const ScreenArea& area);

class CanvasPixels {
 public:
  // Brings the RGBA copy up to date with what was drawn on the screen since the last call
  // (and with a new palette); returns the rectangle of pixels whose colour changed, empty
  // when the picture is the same.
  ScreenArea Update(Screen& screen);
  // 640 x 480 pixels of 4 bytes (red, green, blue, alpha), row by row.
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }

 private:
  // Starts fully transparent, so the first picture differs in every pixel.
  std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight, 0);
  std::array<std::uint32_t, 16> colours_{};
  bool coloursSet_ = false;
};

}  // namespace zen
