// The game window: opening, layout, the changed-pixel search, scaling and full screen.
#include "window/sdl_video.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "fileio/files.h"
#include "window/video_driver.h"
#include "window/window_manager.h"
#include "window/window_settings.h"

namespace zen {

namespace {
// Room left on the desktop for the window's title bar and borders.
constexpr int kDecorationAllowance = 48;

bool HasOwnSurface(const char* driver) { return DriverIsOneOf(driver, {"x11", "windows", "dummy", "offscreen"}); }

std::optional<SDL_Rect> UsableDesktop() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return std::nullopt;
  return usable;
}
}  // namespace

int OpeningScale(int asked, const std::optional<SDL_Rect>& usable) {
  if (!usable) return std::max(asked, 1);
  const int largest = FittingScale(usable->w, usable->h - kDecorationAllowance);
  return asked <= 0 ? largest : std::min(asked, largest);
}

bool WholeMultipleWastesDesktop(const SDL_Rect& desktop) {
  const int whole = kScreenHeight * FittingScale(desktop.w, desktop.h - kDecorationAllowance);
  const int filled = LetterboxRect(desktop.w, desktop.h).h;
  return 3 * whole < 2 * filled;
}

WindowOpening OpeningWindow(const SdlOptions& options, std::optional<bool> kept,
                            const std::optional<SDL_Rect>& usable) {
  WindowOpening opening;
  if (options.fit) {
    opening.fit = true;
  } else if (options.scale > 0) {
    opening.fit = false;
  } else if (kept) {
    opening.fit = *kept;
  } else {
    opening.fit = usable && WholeMultipleWastesDesktop(*usable);
  }
  if (opening.fit && usable) {
    const SDL_Rect filled = FitRect(usable->w, usable->h - kDecorationAllowance);
    opening.width = filled.w;
    opening.height = filled.h;
  } else {
    const int scale = OpeningScale(opening.fit ? 0 : options.scale, usable);
    opening.width = kScreenWidth * scale;
    opening.height = kScreenHeight * scale;
  }
  return opening;
}

SdlVideo::~SdlVideo() {
  if (argb_) SDL_FreeFormat(argb_);
  if (canvas_) SDL_FreeSurface(canvas_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::Open(const SdlOptions& options) {
  // The picture is drawn into the window's own surface, with no GPU renderer behind it on
  // the drivers that have a surface of their own (X11 sends shared memory images). The
  // others (Wayland, KMS) keep SDL's texture behind the surface, or nothing would be shown.
  if (HasOwnSurface(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  settingsFile_ = options.settingsFile;
  const auto usable = UsableDesktop();
  const WindowOpening opening = OpeningWindow(options, ReadKeptFit(settingsFile_), usable);
  fit_ = opening.fit;
  if (!fit_ && options.scale * kScreenWidth > opening.width) {
    std::cerr << "zendrilo: --scale " << options.scale << " does not fit the desktop; using "
              << opening.width / kScreenWidth << "\n";
  }
  // On a high-DPI screen (Wayland at 200%) the window's surface has the display's own pixels,
  // the picture scaled into them as into any other; the compositor stretching a surface of
  // the window's coordinates would blur it. The window's size is in those coordinates.
  window_ = SDL_CreateWindow("Zendrilo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width, opening.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  if (DriverIsOneOf(SDL_GetCurrentVideoDriver(), {"wayland"})) {
    // Without a renderer the window's surface is used, sharp at whole multiples of the
    // window's coordinates only.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (options.fullscreen) SetFullscreen(true);
  SDL_ShowWindow(window_);
  return true;
}

bool SdlVideo::Pending(const Screen& screen) const {
  return window_ != nullptr && (screen.Version() != shownVersion_ || relayout_ || exposed_);
}

void SdlVideo::Layout(SDL_Surface* surface) {
  scaler_.Place(PictureRect(surface->w, surface->h, fit_), surface->w, surface->h);
  laidOut_ = surface;
  laidOutW_ = surface->w;
  laidOutH_ = surface->h;
  const SDL_PixelFormat* f = surface->format;
  direct_ = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
  if (!direct_ && argb_ == nullptr) argb_ = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  black_ = SDL_MapRGB(ColourFormat(surface), 0, 0, 0);
  // The colours are mapped again for this surface at the next comparison.
  std::fill(colours_.begin(), colours_.end(), 0);
  std::fill(shown_.begin(), shown_.end(), black_);
}

SDL_Surface* SdlVideo::Target() {
  if (renderer_ == nullptr) return SDL_GetWindowSurface(window_);
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  if (canvas_ != nullptr && canvas_->w == w && canvas_->h == h) return canvas_;
  if (canvas_) SDL_FreeSurface(canvas_);
  if (texture_) SDL_DestroyTexture(texture_);
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (canvas_ == nullptr || texture_ == nullptr) {
    if (canvas_) SDL_FreeSurface(canvas_);
    if (texture_) SDL_DestroyTexture(texture_);
    canvas_ = nullptr;
    texture_ = nullptr;
    return nullptr;
  }
  sendWhole_ = true;
  return canvas_;
}

void SdlVideo::Present(const SDL_Rect* rect) {
  if (renderer_ == nullptr) {
    if (rect == nullptr) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, rect, 1);
    }
    return;
  }
  const auto* pixels = static_cast<const std::uint8_t*>(canvas_->pixels);
  if (rect != nullptr) pixels += rect->y * canvas_->pitch + rect->x * canvas_->format->BytesPerPixel;
  SDL_UpdateTexture(texture_, rect, pixels, canvas_->pitch);
  // The renderer's buffers are not kept between frames: the whole texture goes every time.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool SdlVideo::Show(Screen& screen) {
  if (!window_) return false;
  SDL_Surface* surface = Target();
  if (surface == nullptr) return false;
  bool whole = false;
  if (relayout_ || surface != laidOut_ || surface->w != laidOutW_ || surface->h != laidOutH_) {
    Layout(surface);
    relayout_ = false;
    whole = true;
  }

  // The colour of each attribute as the surface stores it.
  ScreenArea area = screen.TakeDrawnArea();
  const bool paletteSet = screen.TakePaletteSet();
  if (paletteSet || whole) {
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) {
      const auto c = screen.Rgb(i);
      colours[i] = SDL_MapRGB(ColourFormat(surface), c[0], c[1], c[2]);
    }
    if (colours != colours_ || whole) area.Add(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    colours_ = colours;
  }
  shownVersion_ = screen.Version();

  // Only pixels whose colour differs from the one on the window are sent.
  ScreenArea changed;
  if (!area.Empty()) {
    const auto& pixels = screen.Pixels();
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, kScreenWidth - 1);
    for (int y = std::max(area.top, 0); y <= std::min(area.bottom, kScreenHeight - 1); ++y) {
      const int row = y * kScreenWidth;
      int first = kScreenWidth;
      int last = -1;
      for (int x = left; x <= right; ++x) {
        const std::uint32_t c = colours_[pixels[row + x] & 15];
        if (c != shown_[row + x]) {
          shown_[row + x] = c;
          first = std::min(first, x);
          last = x;
        }
      }
      if (last >= 0) changed.Add(first, y, last, y);
    }
  }

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_Rect target{};
  if (whole) {
    SDL_FillRect(surface, nullptr, black_);
    target = scaler_.WindowArea(ScreenArea{0, 0, kScreenWidth - 1, kScreenHeight - 1});
    sendWhole_ = true;
  } else {
    target = scaler_.WindowArea(changed);
  }
  if (target.w > 0 && target.h > 0) {
    if (direct_) {
      scaler_.Scale(shown_.data(), target, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
    } else {
      // Scale into 32-bit rows laid out like the window, then convert them into the surface.
      scratch_.assign(static_cast<std::size_t>(surface->w) * surface->h, 0);
      scaler_.Scale(shown_.data(), target, reinterpret_cast<std::uint8_t*>(scratch_.data()), surface->w * 4);
      SDL_ConvertPixels(target.w, target.h, SDL_PIXELFORMAT_ARGB8888,
                        scratch_.data() + static_cast<std::size_t>(target.y) * surface->w + target.x, surface->w * 4,
                        surface->format->format,
                        static_cast<std::uint8_t*>(surface->pixels) + target.y * surface->pitch +
                            target.x * surface->format->BytesPerPixel,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  // The first picture is the first one with anything on it: a black window is not worth
  // a frame before the title.
  if (presentations_ == 0 && changed.Empty()) return false;
  if (sendWhole_ || exposed_) {
    Present(nullptr);
  } else if (!changed.Empty()) {
    Present(&target);
  } else {
    return false;
  }
  sendWhole_ = false;
  exposed_ = false;
  ++presentations_;
  return true;
}

void SdlVideo::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (on) {
    wasMaximised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    ownFullscreen_ = !WindowManagerRunning(window_);
    if (ownFullscreen_) {
      // No one would act on a full-screen request: cover the display with a plain window.
      SDL_Rect bounds{};
      const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
      if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  } else {
    if (ownFullscreen_) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    // A maximised window is maximised again, not forced to the size it had as one: that
    // size no longer counts as maximised and can hang below the screen.
    if (wasMaximised_) {
      SDL_MaximizeWindow(window_);
    } else if (windowed_.w > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    ownFullscreen_ = false;
  }
  fullscreen_ = on;
  relayout_ = true;
}

void SdlVideo::ToggleFullscreen() {
  if (window_) SetFullscreen(!fullscreen_);
}

void SdlVideo::ToggleScaling() {
  if (!window_) return;
  fit_ = !fit_;
  relayout_ = true;
  if (settingsFile_.empty()) return;
  if (const int error = KeepFit(settingsFile_, fit_)) {
    std::cerr << "zendrilo: the scaling can't be kept for the next start: " << Utf8FromPath(settingsFile_) << ": "
              << std::strerror(error) << "\n";
  }
}

SDL_Rect SdlVideo::PictureInWindow() const {
  SDL_Point window{0, 0};
  SDL_Point pixels{0, 0};
  if (window_) {
    SDL_GetWindowSize(window_, &window.x, &window.y);
    SDL_GetWindowSizeInPixels(window_, &pixels.x, &pixels.y);
  }
  // The picture is laid out in the surface's pixels, which a high-DPI screen has more of
  // than the window has coordinates.
  if (laidOut_ != nullptr && !relayout_) return PixelsToWindow(scaler_.picture(), {laidOutW_, laidOutH_}, window);
  return PixelsToWindow(PictureRect(pixels.x, pixels.y, fit_), pixels, window);
}

void SdlVideo::SetIcon(const Screen& screen, const ScreenArea& area) {
  if (!window_ || area.Empty()) return;
  const int w = area.right - area.left + 1;
  const int h = area.bottom - area.top + 1;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < w; ++x) {
      const int attribute = screen.Pixel(area.left + x, area.top + y);
      const auto c = screen.Rgb(attribute);
      row[x] = attribute == 0 ? 0u : 0xFF000000u | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

}  // namespace zen
