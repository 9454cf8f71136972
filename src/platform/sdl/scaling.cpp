// Picture placement and nearest-neighbour scaling for the window.
#include "platform/sdl/scaling.h"

#include <algorithm>
#include <cstring>

namespace zen {

// Works out where the 640 by 480 screen sits in an output area and maps points and pixels between
// the two. PictureRect chooses between the largest rectangle of the screen's proportions and a
// whole multiple of its size. PictureScaler keeps such a rectangle from Place, which also builds
// one source index per picture column and row. WindowArea and Scale rely on that stored state, so
// Place must run first, and again after any change of size. WindowArea turns a screen area into
// the window rectangle for Scale to fill.
SDL_Rect LetterboxRect(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, 0, 0};
  // Compare 640 * h with 480 * w to find the side that limits the picture.
  int w = outputWidth;
  // An output of 1000 by 600 would need 750 rows at full width, so the height limits it: 800 by
  // 600, starting at x 100.
  int h = outputWidth * kScreenHeight / kScreenWidth;
  if (h > outputHeight) {
    h = outputHeight;
    w = outputHeight * kScreenWidth / kScreenHeight;
  }
  // A 1 by 1 output gives h = 480 / 640 = 0; one pixel is kept so the picture is not empty.
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

int FittingScale(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / kScreenWidth, areaHeight / kScreenHeight));
}

// The scale never drops below 1, so a smaller output gives negative offsets: 600 by 400 puts the
// picture at -20, -40.
SDL_Rect WholeMultipleRect(int outputWidth, int outputHeight) {
  const int scale = FittingScale(outputWidth, outputHeight);
  const int w = kScreenWidth * scale;
  const int h = kScreenHeight * scale;
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

SDL_Rect PictureRect(int outputWidth, int outputHeight, bool fit) {
  return fit ? LetterboxRect(outputWidth, outputHeight) : WholeMultipleRect(outputWidth, outputHeight);
}

SDL_Point WindowToScreen(SDL_Point window, const SDL_Rect& picture) {
  if (picture.w <= 0 || picture.h <= 0) return {0, 0};
  const long dx = static_cast<long>(window.x) - picture.x;
  const long dy = static_cast<long>(window.y) - picture.y;
  // Floor division so points just left of or above the picture stay outside it.
  auto scaled = [](long d, long size, long full) {
    const long n = d * full;
    // Plain division truncates towards zero and would turn -1 / 2 into 0, a column inside the
    // picture; this gives -1.
    return n >= 0 ? n / size : -((-n + size - 1) / size);
  };
  const long x = scaled(dx, picture.w, kScreenWidth);
  const long y = scaled(dy, picture.h, kScreenHeight);
  return {static_cast<int>(std::clamp(x, 0L, static_cast<long>(kScreenWidth - 1))),
          static_cast<int>(std::clamp(y, 0L, static_cast<long>(kScreenHeight - 1)))};
}

SDL_Point ScreenToWindow(SDL_Point screen, const SDL_Rect& picture) {
  // The middle of the screen pixel's patch of window pixels.
  const long x = picture.x + (2L * screen.x + 1) * picture.w / (2L * kScreenWidth);
  const long y = picture.y + (2L * screen.y + 1) * picture.h / (2L * kScreenHeight);
  return {static_cast<int>(x), static_cast<int>(y)};
}

void PictureScaler::Place(const SDL_Rect& picture, int windowWidth, int windowHeight) {
  picture_ = picture;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  sourceX_.resize(static_cast<std::size_t>(std::max(picture.w, 0)));
  sourceY_.resize(static_cast<std::size_t>(std::max(picture.h, 0)));
  // A width of 960 reads screen columns 0, 0, 1, 2, 2, 3 and so on; the last index stays below
  // 640.
  for (int i = 0; i < picture.w; ++i) sourceX_[i] = static_cast<int>(static_cast<long>(i) * kScreenWidth / picture.w);
  for (int i = 0; i < picture.h; ++i) sourceY_[i] = static_cast<int>(static_cast<long>(i) * kScreenHeight / picture.h);
}

SDL_Rect PictureScaler::WindowArea(const ScreenArea& area) const {
  if (area.Empty() || picture_.w <= 0 || picture_.h <= 0) return {0, 0, 0, 0};
  // Picture column i shows screen column i * 640 / w, so the columns showing screen columns
  // left..right begin at ceil(left * w / 640) and end before ceil((right + 1) * w / 640).
  auto first = [](long screen, long size, long full) { return (screen * size + full - 1) / full; };
  // Right and bottom edges are inclusive, hence the + 1 below. At width 960, screen column 1 gives
  // ceil(1.5) = 2 up to ceil(3) = 3, so just picture column 2.
  const long x1 = picture_.x + first(std::max(area.left, 0), picture_.w, kScreenWidth);
  const long x2 = picture_.x + first(std::min(area.right, kScreenWidth - 1) + 1L, picture_.w, kScreenWidth);
  const long y1 = picture_.y + first(std::max(area.top, 0), picture_.h, kScreenHeight);
  const long y2 = picture_.y + first(std::min(area.bottom, kScreenHeight - 1) + 1L, picture_.h, kScreenHeight);
  const long left = std::max(x1, 0L);
  const long top = std::max(y1, 0L);
  const long right = std::min(x2, static_cast<long>(windowWidth_));
  const long bottom = std::min(y2, static_cast<long>(windowHeight_));
  // A shrunken picture can skip a screen column: at width 320, column 1 begins and ends at 1.
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

void PictureScaler::Scale(const std::uint32_t* colours, const SDL_Rect& window, std::uint8_t* target,
                          int pitch) const {
  const std::uint8_t* lastRow = nullptr;
  int lastSource = -1;
  for (int y = window.y; y < window.y + window.h; ++y) {
    const int py = y - picture_.y;
    // Only rows are checked here; the columns of `window` must already lie inside the picture, or
    // the lookup in sourceX_ runs past its ends.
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
    // sourceY_ never decreases, so rows sharing a source are adjacent and remembering one row is
    // enough.
    lastRow = row;
    lastSource = sy;
  }
}

}  // namespace zen
