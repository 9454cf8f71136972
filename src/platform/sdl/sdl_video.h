// The game window: the screen scaled on the CPU into the window's own surface, only the
// changed part sent, black around the picture, full screen with or without a window manager.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen.h"
#include "platform/sdl/scaling.h"
#include "platform/sdl_platform.h"

namespace zen {

// The scale a window opens at: the one asked for, lowered to the largest whole multiple
// that fits `usable` (the desktop less room for the title bar); 0 asks for that largest.
int OpeningScale(int asked, const std::optional<SDL_Rect>& usable);

class SdlVideo {
 public:
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo();

  // False when no window could be made.
  bool Open(const SdlOptions& options);
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }

  // True when the screen was drawn on or the window needs a picture since the last Show.
  bool Pending(const Screen& screen) const;
  // Shows what differs from the last picture; returns whether a picture was sent.
  bool Show(Screen& screen);
  // The window was resized or changed mode: lay the picture out again at the next Show.
  void Relayout() { relayout_ = true; }
  // The window lost its contents: send the whole picture again at the next Show.
  void Exposed() { exposed_ = true; }
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }

  // The picture's place in window coordinates (those of mouse events).
  SDL_Rect PictureInWindow() const;
  // How many pictures have been sent so far.
  std::uint64_t Presentations() const { return presentations_; }
  // Sets the window icon from a part of the screen; colour 0 is transparent.
  void SetIcon(const Screen& screen, const ScreenArea& area);

 private:
  void Layout(SDL_Surface* surface);
  // The format the shown colours are kept in: the surface's own, or ARGB8888 to be converted.
  const SDL_PixelFormat* ColourFormat(const SDL_Surface* surface) const { return direct_ ? surface->format : argb_; }
  void SetFullscreen(bool on);

  SDL_Window* window_ = nullptr;
  bool fit_ = false;
  bool fullscreen_ = false;
  // Full screen without a window manager: a borderless window over the display.
  bool ownFullscreen_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};

  PictureScaler scaler_;
  SDL_Surface* laidOut_ = nullptr;  // the surface the layout was made for
  int laidOutW_ = 0;
  int laidOutH_ = 0;
  bool relayout_ = true;
  bool exposed_ = false;
  bool sendWhole_ = false;  // the surface was made anew and has not gone out whole yet
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
  bool direct_ = true;  // the surface takes 32-bit pixels in the format of `colours_`
  SDL_PixelFormat* argb_ = nullptr;
  std::array<std::uint32_t, 16> colours_{};
  std::uint32_t black_ = 0;
  // The colours on the window now, one per screen pixel.
  std::vector<std::uint32_t> shown_ = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight, 0);
  std::vector<std::uint32_t> scratch_;
  std::uint64_t presentations_ = 0;
};

}  // namespace zen
