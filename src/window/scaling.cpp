// Picture placement, and the block and sharp scaling of the picture into the window.
#include "window/scaling.h"

#include <algorithm>
#include <cstring>

namespace zen {

SDL_Rect LetterboxRect(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
  // Compare 640 * h with 480 * w to find the side that limits the picture.
  int w = outputWidth;
  int h = outputWidth * kScreenHeight / kScreenWidth;
  if (h > outputHeight) {
    h = outputHeight;
    w = outputHeight * kScreenWidth / kScreenHeight;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

int FittingScale(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / kScreenWidth, areaHeight / kScreenHeight));
}

SDL_Rect WholeMultipleRect(int outputWidth, int outputHeight) {
  const int scale = FittingScale(outputWidth, outputHeight);
  const int w = kScreenWidth * scale;
  const int h = kScreenHeight * scale;
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

SDL_Rect FitRect(int outputWidth, int outputHeight) {
  const SDL_Rect fit = LetterboxRect(outputWidth, outputHeight);
  if (fit.w < kScreenWidth || fit.h < kScreenHeight) return WholeMultipleRect(outputWidth, outputHeight);
  return fit;
}

SDL_Rect PictureRect(int outputWidth, int outputHeight, bool fit) {
  return fit ? FitRect(outputWidth, outputHeight) : WholeMultipleRect(outputWidth, outputHeight);
}

SDL_Point WindowToScreen(SDL_Point window, const SDL_Rect& picture) {
  if (picture.w <= 0 || picture.h <= 0) return {0, 0};
  const long dx = static_cast<long>(window.x) - picture.x;
  const long dy = static_cast<long>(window.y) - picture.y;
  // Floor division so points just left of or above the picture stay outside it.
  auto scaled = [](long d, long size, long full) {
    const long n = d * full;
    return n >= 0 ? n / size : -((-n + size - 1) / size);
  };
  const long x = scaled(dx, picture.w, kScreenWidth);
  const long y = scaled(dy, picture.h, kScreenHeight);
  return {static_cast<int>(std::clamp(x, 0L, static_cast<long>(kScreenWidth - 1))),
          static_cast<int>(std::clamp(y, 0L, static_cast<long>(kScreenHeight - 1)))};
}

SDL_Point ScreenToWindow(SDL_Point screen, const SDL_Rect& picture) {
  const long x = picture.x + (2L * screen.x + 1) * picture.w / (2L * kScreenWidth);
  const long y = picture.y + (2L * screen.y + 1) * picture.h / (2L * kScreenHeight);
  return {static_cast<int>(x), static_cast<int>(y)};
}

namespace {

// Where each of `size` picture pixels across lies over `full` screen pixels: the screen
// pixel it starts in and the share (of 256) of the next one it also covers. Measured in
// 1/size of a screen pixel, picture pixel i covers [i * full, (i + 1) * full) and screen
// pixel s covers [s * size, (s + 1) * size). Shares are only taken when the picture is at
// least as large as the screen, where a picture pixel covers two screen pixels at most.
bool Spread(int size, int full, std::vector<int>& source, std::vector<std::uint32_t>& weight) {
  const std::size_t n = static_cast<std::size_t>(std::max(size, 0));
  source.assign(n, 0);
  weight.assign(n, 0);
  bool blocks = true;
  for (int i = 0; i < size; ++i) {
    const long start = static_cast<long>(i) * full;
    const long s = start / size;
    const long boundary = (s + 1) * size;
    const long end = start + full;
    source[i] = static_cast<int>(s);
    if (size >= full && end > boundary) {
      weight[i] = static_cast<std::uint32_t>(((end - boundary) * 256 + full / 2) / full);
      blocks = blocks && weight[i] == 0;
    }
  }
  return blocks;
}

// a and b mixed, w / 256 of b, each byte on its own and rounded: two bytes at a time, in
// the even and in the odd bytes of the word, each in 16 bits of its own.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  constexpr std::uint32_t kHalf = 0x00800080u;
  const std::uint32_t v = 256 - w;
  const std::uint32_t even = (((a & kLanes) * v + (b & kLanes) * w + kHalf) >> 8) & kLanes;
  const std::uint32_t odd = (((a >> 8) & kLanes) * v + ((b >> 8) & kLanes) * w + kHalf) & ~kLanes;
  return even | odd;
}

}  // namespace

void PictureScaler::Place(const SDL_Rect& picture, int windowWidth, int windowHeight) {
  picture_ = picture;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  const bool blocksAcross = Spread(picture.w, kScreenWidth, sourceX_, weightX_);
  const bool blocksDown = Spread(picture.h, kScreenHeight, sourceY_, weightY_);
  blocks_ = blocksAcross && blocksDown;
}

SDL_Rect PictureScaler::WindowArea(const ScreenArea& area) const {
  if (area.Empty() || picture_.w <= 0 || picture_.h <= 0) return {0, 0, 0, 0};
  // Picture column i shows screen column i * 640 / w, so the columns showing screen columns
  // left..right begin at ceil(left * w / 640) and end before ceil((right + 1) * w / 640).
  // Sharp, they begin at floor(left * w / 640) instead: each also shows part of the next.
  auto ceil = [](long screen, long size, long full) { return (screen * size + full - 1) / full; };
  auto begin = [&](long screen, long size, long full) {
    return blocks_ ? ceil(screen, size, full) : screen * size / full;
  };
  const long x1 = picture_.x + begin(std::max(area.left, 0), picture_.w, kScreenWidth);
  const long x2 = picture_.x + ceil(std::min(area.right, kScreenWidth - 1) + 1L, picture_.w, kScreenWidth);
  const long y1 = picture_.y + begin(std::max(area.top, 0), picture_.h, kScreenHeight);
  const long y2 = picture_.y + ceil(std::min(area.bottom, kScreenHeight - 1) + 1L, picture_.h, kScreenHeight);
  const long left = std::max(x1, 0L);
  const long top = std::max(y1, 0L);
  const long right = std::min(x2, static_cast<long>(windowWidth_));
  const long bottom = std::min(y2, static_cast<long>(windowHeight_));
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

void PictureScaler::Scale(const std::uint32_t* colours, const SDL_Rect& window, std::uint8_t* target, int pitch) const {
  if (!blocks_) {
    ScaleSharp(colours, window, target, pitch);
    return;
  }
  const std::uint8_t* lastRow = nullptr;
  int lastSource = -1;
  for (int y = window.y; y < window.y + window.h; ++y) {
    const int py = y - picture_.y;
    if (py < 0 || py >= picture_.h) continue;
    std::uint8_t* row = target + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(window.x) * 4;
    const int sy = sourceY_[py];
    // Rows that repeat a screen row are copies of the row above.
    if (sy == lastSource && lastRow != nullptr) {
      std::memcpy(row, lastRow, static_cast<std::size_t>(window.w) * 4);
      continue;
    }
    const std::uint32_t* source = colours + static_cast<std::ptrdiff_t>(sy) * kScreenWidth;
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < window.w; ++x) out[x] = source[sourceX_[window.x + x - picture_.x]];
    lastRow = row;
    lastSource = sy;
  }
}

void PictureScaler::ScaleSharp(const std::uint32_t* colours, const SDL_Rect& window, std::uint8_t* target,
                               int pitch) const {
  const int left = std::max(window.x, picture_.x);
  const int right = std::min(window.x + window.w, picture_.x + picture_.w);
  if (right <= left) return;
  const int width = right - left;
  // Screen rows scaled across, two kept: a window row mixes one screen row with the next.
  int held[2] = {-1, -1};
  auto across = [&](int sy, int keep) -> const std::uint32_t* {
    for (int k = 0; k < 2; ++k) {
      if (held[k] == sy) return rows_[k].data();
    }
    const int k = held[0] == keep ? 1 : 0;
    std::vector<std::uint32_t>& row = rows_[k];
    row.resize(static_cast<std::size_t>(width));
    const std::uint32_t* source = colours + static_cast<std::ptrdiff_t>(sy) * kScreenWidth;
    for (int x = 0; x < width; ++x) {
      const int px = left + x - picture_.x;
      const int sx = sourceX_[px];
      const std::uint32_t w = weightX_[px];
      row[x] = w == 0 ? source[sx] : Blend(source[sx], source[sx + 1], w);
    }
    held[k] = sy;
    return row.data();
  };
  for (int y = window.y; y < window.y + window.h; ++y) {
    const int py = y - picture_.y;
    if (py < 0 || py >= picture_.h) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * pitch +
                                                 static_cast<std::ptrdiff_t>(left) * 4);
    const int sy = sourceY_[py];
    const std::uint32_t w = weightY_[py];
    const std::uint32_t* a = across(sy, -1);
    if (w == 0) {
      std::memcpy(out, a, static_cast<std::size_t>(width) * 4);
      continue;
    }
    const std::uint32_t* b = across(sy + 1, sy);
    for (int x = 0; x < width; ++x) out[x] = Blend(a[x], b[x], w);
  }
}

}  // namespace zen
