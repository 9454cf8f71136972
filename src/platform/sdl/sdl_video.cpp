// The game window: nearest-neighbour scaling into a letterboxed, resizable window.
#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <cstring>

namespace zen {

namespace {
// Room left on the desktop for the window's title bar and borders.
constexpr int kDecorationAllowance = 48;
}  // namespace

// Tries the full width first and falls back to the full height. For 1920 by 1080 the width would
// need 1440 rows, so the result is 1440 by 1080 at x 240.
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

// Points over the black border are clamped to the nearest screen pixel, and an empty picture gives
// 0, 0 instead of dividing by zero.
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

// With the picture at x 240 and 1440 wide, screen column 0 covers window columns 240 to 242 and
// gives 241, which WindowToScreen maps back to 0.
SDL_Point ScreenToWindow(SDL_Point screen, const SDL_Rect& picture) {
  // The middle of the screen pixel's patch of window pixels.
  const long x = picture.x + (2L * screen.x + 1) * picture.w / (2L * kScreenWidth);
  const long y = picture.y + (2L * screen.y + 1) * picture.h / (2L * kScreenHeight);
  return {static_cast<int>(x), static_cast<int>(y)};
}

int FittingScale(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / kScreenWidth, areaHeight / kScreenHeight));
}

// The texture belongs to the renderer and the renderer to the window, so they go in that order.
SdlVideo::~SdlVideo() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::Open(const SdlOptions& options) {
  int scale = options.scale;
  if (scale <= 0) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      // A usable desktop of 1920 by 1040 leaves 992 rows, which gives scale 2 and a window of 1280
      // by 960.
      scale = FittingScale(usable.w, usable.h - kDecorationAllowance);
    } else {
      scale = 1;
    }
  }
  // SDL reads this hint when a texture is created, so it must be set before that; "0" selects
  // nearest-neighbour sampling.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Zendrilo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  windowId_ = SDL_GetWindowID(window_);

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  // The pointers are cleared so the destructor does not destroy them again and Present sees that
  // there is no window.
  if (!renderer_ || !texture_) {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    return false;
  }
  dirty_ = true;
  return true;
}

// A new screen version rebuilds and uploads the texture; `dirty_` alone only draws the existing
// texture again. With neither, nothing is sent.
void SdlVideo::Present(const Screen& screen) {
  if (!window_) return;
  const bool changed = !uploaded_ || screen.Version() != shownVersion_;
  if (!changed && !dirty_) return;

  if (changed) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
      const auto c = screen.Rgb(i);
      // Packed to match the texture's ARGB8888 format: red 170 with no green or blue becomes
      // 0xFFAA0000.
      colours[i] = 0xFF000000u | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
    const auto& pixels = screen.Pixels();
    // The mask keeps the index within the 16 colours.
    for (std::size_t i = 0; i < pixels.size(); ++i) rgb_[i] = colours[pixels[i] & 15];
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), kScreenWidth * 4);
    shownVersion_ = screen.Version();
    uploaded_ = true;
  }

  int outW = 0;
  int outH = 0;
  // The output size is in renderer pixels, which can differ from window coordinates on
  // high-density displays; PictureInWindow uses the latter because mouse events do.
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect picture = LetterboxRect(outW, outH);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole output, which paints the bars beside the picture black.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
  SDL_RenderPresent(renderer_);
  dirty_ = false;
  ++presentations_;
}

void SdlVideo::ToggleFullscreen() {
  if (!window_) return;
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test recognises the mode set below.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
}

// Without a window the size stays 0 by 0 and the result is an empty rectangle.
SDL_Rect SdlVideo::PictureInWindow() const {
  int w = 0;
  int h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return LetterboxRect(w, h);
}

}  // namespace zen
