// The screen's pixels converted for the canvas, with the changed rectangle.
#include "browser/canvas_pixels.h"

#include <algorithm>
#include <cstring>

namespace zen {

namespace {
// Byte order red, green, blue, alpha in memory, whatever the host's word order.
std::uint32_t Rgba(const std::array<std::uint8_t, 3>& rgb) {
  const std::uint8_t bytes[4] = {rgb[0], rgb[1], rgb[2], 255};
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}
}  // namespace

std::vector<std::uint8_t> IconPixels(const Screen& screen, const ScreenArea& area) {
  std::vector<std::uint8_t> rgba;
  if (area.Empty()) return rgba;
  // Both corners belong to the area, hence the + 1: columns 0 to 31 and rows 0 to 31 need 32 * 32
  // * 4 = 4096 bytes.
  rgba.reserve(static_cast<std::size_t>(area.right - area.left + 1) * (area.bottom - area.top + 1) * 4);
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const int attribute = screen.Pixel(x, y);
      const auto c = screen.Rgb(attribute);
      rgba.insert(rgba.end(), {c[0], c[1], c[2], static_cast<std::uint8_t>(attribute == 0 ? 0 : 255)});
    }
  }
  return rgba;
}

ScreenArea CanvasPixels::Update(Screen& screen) {
  ScreenArea area = screen.TakeDrawnArea();
  // TakePaletteSet stands first so that it is called on the first update too, where coloursSet_
  // alone would decide.
  if (screen.TakePaletteSet() || !coloursSet_) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = Rgba(screen.Rgb(i));
    // A new colour also alters pixels nobody redrew, so the whole screen is compared; a palette
    // set again to the same colours adds nothing.
    if (colours != colours_ || !coloursSet_) area.Add(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    colours_ = colours;
    coloursSet_ = true;
  }
  ScreenArea changed;
  if (area.Empty()) return changed;
  const auto& pixels = screen.Pixels();
  // The drawn area may reach past the screen, and the limits keep row + x inside rgba_.
  const int left = std::max(area.left, 0);
  const int right = std::min(area.right, kScreenWidth - 1);
  for (int y = std::max(area.top, 0); y <= std::min(area.bottom, kScreenHeight - 1); ++y) {
    const int row = y * kScreenWidth;
    for (int x = left; x <= right; ++x) {
      const std::uint32_t c = colours_[pixels[row + x] & 15];
      // Drawing over a pixel in its old colour leaves it out of the result, so an identical redraw
      // returns an empty area.
      if (c != rgba_[row + x]) {
        rgba_[row + x] = c;
        changed.Add(x, y, x, y);
      }
    }
  }
  return changed;
}

}  // namespace zen
