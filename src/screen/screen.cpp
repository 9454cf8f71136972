// The software screen: modes, palette, text printing and the drawing operations.
#include "screen/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "screen/font.h"

namespace zen {
namespace {

constexpr std::int32_t Entry(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

constexpr std::array<std::int32_t, 16> kDefaultPalette = {
    Entry(0, 0, 0),    Entry(0, 0, 42),   Entry(0, 42, 0),   Entry(0, 42, 42),  Entry(42, 0, 0),   Entry(42, 0, 42),
    Entry(42, 21, 0),  Entry(42, 42, 42), Entry(21, 21, 21), Entry(21, 21, 63), Entry(21, 63, 21), Entry(21, 63, 63),
    Entry(63, 21, 21), Entry(63, 21, 63), Entry(63, 63, 21), Entry(63, 63, 63),
};

// Arcs beyond this radius are not drawn: no caller comes near it, and it bounds the work.
constexpr int kMaxRadius = 1 << 16;

// Takes 64-bit coordinates so that Line can test a point before narrowing it to int.
bool OnScreen(long long x, long long y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

}  // namespace

// An empty area starts with its corners crossed, so the first rectangle added sets all four sides.
// The corners must come in order, x1 <= x2 and y1 <= y2. The result is a bounding box and may
// cover pixels nobody drew.
void ScreenArea::Add(int x1, int y1, int x2, int y2) {
  left = std::min(left, x1);
  top = std::min(top, y1);
  right = std::max(right, x2);
  bottom = std::max(bottom, y2);
}

Screen::Screen() : palette_(kDefaultPalette) {}

ScreenArea Screen::TakeDrawnArea() {
  const ScreenArea area = drawn_;
  drawn_ = ScreenArea{};
  return area;
}

bool Screen::TakePaletteSet() {
  const bool set = paletteSet_;
  paletteSet_ = false;
  return set;
}

const std::array<std::int32_t, 16>& Screen::DefaultPalette() { return kDefaultPalette; }

void Screen::SetGraphicsMode() {
  textMode_ = false;
  colour_ = 15;
  palette_ = kDefaultPalette;
  Clear();
}

// The colour and the palette are kept; only the pixels and the cursor are reset.
void Screen::SetTextMode() {
  textMode_ = true;
  Clear();
}

void Screen::Clear() {
  pixels_.fill(0);
  row_ = 1;
  col_ = 1;
  Drawn(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

void Screen::SetPaletteEntry(int attribute, std::int32_t value) {
  if (attribute < 0 || attribute > 15) return;
  palette_[attribute] = value;
  PaletteSet();
}

void Screen::SetPalette(const std::array<std::int32_t, 16>& values) {
  palette_ = values;
  PaletteSet();
}

void Screen::RestoreDefaultPalette() { SetPalette(kDefaultPalette); }

std::int32_t Screen::PaletteEntry(int attribute) const {
  return attribute < 0 || attribute > 15 ? 0 : palette_[attribute];
}

// The colour set is applied here, on reading, so palette_ keeps the entries as they were
// installed.
std::array<std::uint8_t, 3> Screen::Rgb(int attribute) const {
  const auto value = static_cast<std::uint32_t>(ShownColour(colourSet_, PaletteEntry(attribute)));
  std::array<std::uint8_t, 3> rgb{};
  for (int k = 0; k < 3; ++k) {
    // Red is the low byte, so k = 0, 1, 2 gives red, green, blue. A component above 63 counts as
    // 63, which keeps the result within a byte.
    const unsigned component = std::min(63u, (value >> (8 * k)) & 0xFFu);
    // Adding 31 before dividing by 63 rounds to the nearest: 42 gives 10741 / 63 = 170, and 63
    // gives 255.
    rgb[k] = static_cast<std::uint8_t>((component * 255 + 31) / 63);
  }
  return rgb;
}

void Screen::SetColourSet(ColourSet set) {
  // Choosing the set already in use leaves the version alone, so it asks for no new presentation.
  if (set == colourSet_) return;
  colourSet_ = set;
  PaletteSet();
}

void Screen::SetColour(int attribute) { colour_ = attribute & 15; }

// Any position is accepted: Print wraps a column past 80, and PutGlyph skips cells off the screen.
void Screen::Locate(int row, int col) {
  row_ = row;
  col_ = col;
}

void Screen::Print(std::string_view cp437) {
  // The bytes go out unconverted, and the loop below still moves the cursor as it would in
  // graphics mode.
  if (textMode_) {
    std::fwrite(cp437.data(), 1, cp437.size(), stdout);
  }
  for (const char ch : cp437) {
    // Locate may have put the cursor past the last column, so the wrap is also checked before
    // drawing.
    if (col_ > kTextCols) {
      ++row_;
      col_ = 1;
    }
    if (!textMode_) PutGlyph(static_cast<unsigned char>(ch));
    // The wrap happens as soon as column 80 is filled, not at the next character. Rows past 30 do
    // not scroll; their text is dropped by PutGlyph.
    if (++col_ > kTextCols) {
      ++row_;
      col_ = 1;
    }
  }
}

void Screen::NewLine() {
  if (textMode_) {
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  ++row_;
  col_ = 1;
}

void Screen::PutGlyph(unsigned char ch) {
  if (row_ < 1 || row_ > kTextRows || col_ < 1 || col_ > kTextCols) return;
  const auto& glyph = Cp437Glyph(ch);
  const int left = 8 * (col_ - 1);
  const int top = 16 * (row_ - 1);
  for (int y = 0; y < 16; ++y) {
    std::uint8_t* line = &pixels_[(top + y) * kScreenWidth + left];
    for (int x = 0; x < 8; ++x) {
      // Pixels outside the glyph's strokes become 0, so a character replaces whatever was in its
      // cell.
      line[x] = (glyph[y] & (0x80 >> x)) ? static_cast<std::uint8_t>(colour_) : 0;
    }
  }
  Drawn(left, top, left + 7, top + 15);
}

std::uint8_t Screen::Pixel(int x, int y) const { return OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0; }

void Screen::SetPixel(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  pixels_[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour & 15);
  Drawn(x, y, x, y);
}

// Bresenham's line: the minor coordinate of step i along the major axis is
// round(i * minor / major), halves rounded away from the start. Only the steps whose
// major coordinate lies on the screen are visited, so far-off lines cost nothing.
void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
  // The differences are taken in 64 bits, since two far-apart int coordinates could overflow an
  // int.
  const long long dx = static_cast<long long>(x2) - x1;
  const long long dy = static_cast<long long>(y2) - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const long long majorStart = xMajor ? x1 : y1;
  const long long minorStart = xMajor ? y1 : x1;
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long limit = (xMajor ? kScreenWidth : kScreenHeight) - 1;

  // Steps i with 0 <= majorStart + majorStep * i <= limit.
  long long first = majorStep > 0 ? -majorStart : majorStart - limit;
  // Rightwards from x = -10 to 700, first is 10 and last is 649, the steps that land on 0 and 639.
  // Leftwards from 700, first is 61 and last is 700. The two clamps below then keep the steps
  // within the line itself.
  long long last = majorStep > 0 ? limit - majorStart : majorStart;
  first = std::max(first, 0LL);
  last = std::min(last, major);
  for (long long i = first; i <= last; ++i) {
    // With major 4 and minor 2, steps 0 to 4 give offsets 0, 1, 1, 2, 2. The product can exceed 64
    // bits for extreme coordinates, hence __int128. A line of one point has major 0 and must not
    // divide by it.
    const long long offset = major == 0 ? 0
                                        : static_cast<long long>((static_cast<__int128>(2) * i * minor + major) /
                                                                 (static_cast<__int128>(2) * major));
    const long long a = majorStart + majorStep * i;
    const long long b = minorStart + minorStep * offset;
    const long long x = xMajor ? a : b;
    const long long y = xMajor ? b : a;
    // The step range bounds only the major coordinate; the minor one can still be off the screen.
    if (OnScreen(x, y)) SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  // A box wholly off the screen has crossed sides after the clamping, and nothing is drawn or
  // reported.
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    std::fill(&pixels_[y * kScreenWidth + left], &pixels_[y * kScreenWidth + right] + 1,
              static_cast<std::uint8_t>(colour & 15));
  }
  Drawn(left, top, right, bottom);
}

void Screen::Circle(int cx, int cy, int radius, int colour) { Arc(cx, cy, radius, colour, 0.0, 2 * std::numbers::pi); }

// The arc is walked in small angle steps; each rounded point is joined to the one before
// by a line, so the curve is 8-connected and no 4-connected fill slips through it. The
// end points are exactly the rounded points at the start and end angles.
void Screen::Arc(int cx, int cy, int radius, int colour, double start, double end) {
  if (radius < 0 || radius > kMaxRadius || !std::isfinite(start) || !std::isfinite(end)) return;
  const long long r = radius;
  // Skips the walk when the circle's bounding square misses the screen.
  if (cx + r < 0 || cx - r >= kScreenWidth || cy + r < 0 || cy - r >= kScreenHeight) return;
  constexpr double kTurn = 2 * std::numbers::pi;
  double sweep = end - start;
  // An end before the start gains whole turns until the sweep is no longer negative: from 3 pi / 2
  // to pi / 2 it goes from -pi to pi, passing through 0 on the right.
  if (sweep < 0) sweep += std::ceil(-sweep / kTurn) * kTurn;
  double last = end;
  // More than a turn is walked just once, ending where it began.
  if (sweep >= kTurn) {
    sweep = kTurn;
    last = start + kTurn;
  }

  // The sweep times the radius is the arc's length in pixels, so a step covers at most half a
  // pixel: a full circle of radius 10 takes 126 steps. The minimum of 8 keeps the division valid
  // for a radius or sweep of 0.
  const long long steps = std::max(8LL, static_cast<long long>(std::ceil(sweep * radius * 2)));
  int lastX = 0;
  int lastY = 0;
  for (long long i = 0; i <= steps; ++i) {
    // The last step uses the end angle itself, so that rounding in the sum cannot shift the end
    // point.
    const double angle = i == steps ? last : start + sweep * static_cast<double>(i) / steps;
    const int x = cx + static_cast<int>(std::lround(radius * std::cos(angle)));
    // Screen rows grow downwards, so the sine is subtracted to make positive angles go up.
    const int y = cy - static_cast<int>(std::lround(radius * std::sin(angle)));
    // The first point is set on its own, so an arc that never leaves one pixel still shows.
    if (i == 0) {
      SetPixel(x, y, colour);
    } else if (x != lastX || y != lastY) {
      Line(lastX, lastY, x, y, colour);
    }
    lastX = x;
    lastY = y;
  }
}

// Scanline fill with an explicit stack of seeds. The visited map makes it finish even
// when the fill colour is the border colour or already present in the region.
void Screen::FloodFill(int x, int y, int fill, int border) {
  if (!OnScreen(x, y)) return;
  // Pixels hold only 0..15, so the border must be masked the same way to match them.
  border &= 15;
  const auto value = static_cast<std::uint8_t>(fill & 15);
  if (pixels_[y * kScreenWidth + x] == border) return;

  std::vector<std::uint8_t> visited(pixels_.size(), 0);
  auto open = [&](int px, int py) {
    const int at = py * kScreenWidth + px;
    return !visited[at] && pixels_[at] != border;
  };
  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // A run filled since this seed was pushed may already have covered it.
    if (!open(sx, sy)) continue;
    int left = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    int right = sx;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[sy * kScreenWidth + px] = 1;
      pixels_[sy * kScreenWidth + px] = value;
    }
    // Adds to the area without Drawn, so the version rises once for the whole fill and not for
    // each run.
    drawn_.Add(left, sy, right, sy);
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool here = open(px, ny);
        // One seed per run of open pixels is enough, as the seed widens both ways when popped:
        // open columns 3 to 5 and 8 to 9 push 3 and 8.
        if (here && !inRun) seeds.emplace_back(px, ny);
        inRun = here;
      }
    }
  }
  ++version_;
}

// The cursor stays after the text, so a following Print continues it.
void PrintAt(Screen& s, int row, int col, std::string_view text) {
  s.Locate(row, col);
  s.Print(text);
}

}  // namespace zen
