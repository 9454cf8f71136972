// The game window: scaling, letterboxing, full screen and showing the screen.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/screen.h"
#include "platform/sdl_platform.h"

namespace zen {

// Where the 640x480 picture lands in an output of the given size: the largest rectangle
// of the same shape, centred, black bars around it.
SDL_Rect LetterboxRect(int outputWidth, int outputHeight);

// A window point to a screen pixel, for a picture placed at `picture`; points in the
// bars are pulled to the nearest edge pixel.
SDL_Point WindowToScreen(SDL_Point window, const SDL_Rect& picture);
SDL_Point ScreenToWindow(SDL_Point screen, const SDL_Rect& picture);

// The largest whole multiple of 640x480 that fits an area of the given size, at least 1.
int FittingScale(int areaWidth, int areaHeight);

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
  Uint32 windowId() const { return windowId_; }

  // Shows the screen if it changed since the last time, or if the window needs it.
  void Present(const Screen& screen);
  // The window was exposed, resized or changed mode: draw again at the next Present.
  void Invalidate() { dirty_ = true; }
  void ToggleFullscreen();

  // The picture's place in window coordinates (those of mouse events).
  SDL_Rect PictureInWindow() const;
  // How many pictures have been shown so far.
  std::uint64_t Presentations() const { return presentations_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 windowId_ = 0;
  std::uint64_t shownVersion_ = 0;
  bool uploaded_ = false;
  bool dirty_ = true;
  std::uint64_t presentations_ = 0;
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> rgb_{};
};

}  // namespace zen
