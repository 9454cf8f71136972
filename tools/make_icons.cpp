// make_icons OUTDIR SIZE...: the desktop icons, the title emblem drawn by the game's own code
// and scaled to SIZE x SIZE pixels, written as OUTDIR/SIZExSIZE/apps/zendrilo.png (RGBA,
// colour 0 transparent).
#include <png.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "builder.h"
#include "dialogs/emblem.h"
#include "dialogs/palette.h"
#include "screen/screen.h"

namespace {

// Draws the emblem once on a game screen, finds the square around the pixels it touched, and
// resamples that square for each requested size before encoding it as a PNG. main reads the whole
// size list before any drawing, so a bad argument stops the run before a file is written. Emblem
// keeps the screen together with the square, because Scale reads pixels and colours back from that
// screen.
constexpr int kLargestIcon = 1024;

// Straight (not premultiplied) RGBA, row by row.
struct Rgba {
  int size = 0;
  std::vector<std::uint8_t> bytes;
};

// The emblem as the title shows it, and the square around what it covers.
struct Emblem {
  zen::Screen screen;
  int left = 0, top = 0, side = 0;
};

void DrawTheEmblem(Emblem& e) {
  e.screen.SetGraphicsMode();
  e.screen.Clear();
  std::array<std::int32_t, 16> palette{};
  std::copy(std::begin(zen::kPalette), std::end(zen::kPalette), palette.begin());
  e.screen.SetPalette(palette);
  zen::DrawEmblem(e.screen);

  zen::ScreenArea covered;
  const zen::ScreenArea& a = zen::kEmblemArea;
  for (int y = a.top; y <= a.bottom; ++y) {
    for (int x = a.left; x <= a.right; ++x) {
      if (e.screen.Pixel(x, y) != 0) covered.Add(x, y, x, y);
    }
  }
  if (covered.Empty()) throw std::runtime_error("the emblem drew nothing");
  // The box's edges are inclusive: columns 10 to 12 are three wide.
  const int w = covered.right - covered.left + 1;
  const int h = covered.bottom - covered.top + 1;
  e.side = std::max(w, h);
  // Centres the shorter side; an odd remainder goes to the far end, so side 40 with h 33 leaves 3
  // rows above and 4 below.
  e.left = covered.left - (e.side - w) / 2;
  e.top = covered.top - (e.side - h) / 2;
}

// Each icon pixel is the average of the emblem's pixels under it, weighted by how much of
// each it covers (transparent ones counting as nothing), so thin lines fade rather than
// vanish at small sizes.
Rgba Scale(const Emblem& e, int size) {
  Rgba out{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  // Emblem pixels per icon pixel, often fractional. With side 96 and size 64 it is 1.5, so icon
  // column 1 spans 1.5 to 3.0 and takes half of emblem column 1 and all of column 2.
  const double step = static_cast<double>(e.side) / size;
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      const double x0 = ox * step, x1 = x0 + step, y0 = oy * step, y1 = y0 + step;
      double sum[4] = {0, 0, 0, 0};
      for (int sy = static_cast<int>(y0); sy < y1; ++sy) {
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < x1; ++sx) {
          const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
          const int attribute = e.screen.Pixel(e.left + sx, e.top + sy);
          if (attribute == 0) continue;
          const auto rgb = e.screen.Rgb(attribute);
          const double w = wx * wy;
          for (int c = 0; c < 3; ++c) sum[c] += w * rgb[c];
          sum[3] += w;
        }
      }
      std::uint8_t* px = &out.bytes[(static_cast<std::size_t>(oy) * size + ox) * 4];
      const double area = step * step;
      // Dividing by the covered weight, not the whole area, keeps faint edges at full colour and
      // leaves the fading to alpha. With nothing covered the colour bytes stay zero.
      if (sum[3] > 0) {
        for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::lround(sum[c] / sum[3]));
      }
      // A half-covered pixel gives 127.5, rounded to 128. The min absorbs weights whose
      // floating-point sum slightly exceeds the area.
      px[3] = static_cast<std::uint8_t>(std::lround(255.0 * std::min(1.0, sum[3] / area)));
    }
  }
  return out;
}

std::string EncodePng(const Rgba& icon) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.size);
  image.height = static_cast<png_uint_32>(icon.size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  // With a null buffer libpng only works out the size needed; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, icon.bytes.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
  }
  std::string png(bytes, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &bytes, 0, icon.bytes.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
  }
  // The second call sets bytes to the length really written.
  png.resize(bytes);
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    int n = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    // Comparing end rejects trailing characters, as in "64x", and ec catches overflow. One bad
    // size empties the list, which leads to the usage message below.
    if (ec != std::errc() || end != arg.data() + arg.size() || n < 1 || n > kLargestIcon) {
      sizes.clear();
      break;
    }
    sizes.push_back(n);
  }
  if (argc < 3 || sizes.empty()) {
    std::cerr << "usage: make_icons OUTDIR SIZE... (each SIZE 1.." << kLargestIcon << ")\n";
    return 2;
  }
  try {
    Emblem emblem;
    DrawTheEmblem(emblem);
    for (int size : sizes) {
      const std::string side = std::to_string(size);
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
      std::filesystem::create_directories(dir);
      zen::tools::ReplaceFile(dir / "zendrilo.png", EncodePng(Scale(emblem, size)));
    }
  } catch (const std::exception& error) {
    std::cerr << "make_icons: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
