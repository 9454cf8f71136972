// The game window: the screen scaled on the CPU into the window's own surface, only the
// changed part sent, black around the picture, full screen with or without a window manager.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "screen/screen.h"
#include "window/scaling.h"
#include "window/window_backend.h"

namespace zen {

// The scale a window opens at: the one asked for, lowered to the largest whole multiple
// that fits `usable` (the desktop less room for the title bar); 0 asks for that largest.
int OpeningScale(int asked, const std::optional<SDL_Rect>& usable);

// Whether the largest whole multiple that fits `desktop` would leave more than a third of it
// unused beside a picture that fills it (640x480 on 1600x900 or 1366x768, not 1280x960 on
// 1920x1080).
bool WholeMultipleWastesDesktop(const SDL_Rect& desktop);

// The size a window opens at and whether its picture fills it.
struct WindowOpening {
  int width = kScreenWidth;
  int height = kScreenHeight;
  bool fit = false;
};
// --scale fit and --scale N decide; else the scaling the player chose last (`kept`); else
// the picture fills the window when a whole multiple would waste the desktop. A filled window
// opens as large as fits the desktop; the other at its whole multiple.
WindowOpening OpeningWindow(const SdlOptions& options, std::optional<bool> kept, const std::optional<SDL_Rect>& usable);

// The key that switches the scaling while playing: F12, which the game itself never reads.
inline bool IsScalingSwitch(const SDL_Keysym& keysym) { return keysym.sym == SDLK_F12; }
// The key that switches the tiles' colours: F9, which the game never reads either.
inline bool IsColourSwitch(const SDL_Keysym& keysym) { return keysym.sym == SDLK_F9; }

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
  // Between whole multiples and filling the window, kept for the next start.
  void ToggleScaling();
  bool Fit() const { return fit_; }

  // The picture's place in window coordinates (those of mouse events).
  SDL_Rect PictureInWindow() const;
  // How many pictures have been sent so far.
  std::uint64_t Presentations() const { return presentations_; }
  // Sets the window icon from a part of the screen; colour 0 is transparent.
  void SetIcon(const Screen& screen, const ScreenArea& area);

 private:
  void Layout(SDL_Surface* surface);
  // The format the shown colours are kept in and blended in: the surface's own when it has
  // 32-bit pixels of 8-bit channels, or ARGB8888 to be converted.
  const SDL_PixelFormat* ColourFormat(const SDL_Surface* surface) const { return direct_ ? surface->format : argb_; }
  void SetFullscreen(bool on);

  SDL_Window* window_ = nullptr;
  bool fit_ = false;
  bool fullscreen_ = false;
  // Full screen without a window manager: a borderless window over the display.
  bool ownFullscreen_ = false;
  // The window as it was before full screen: maximised, or at this size and place.
  bool wasMaximised_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};
  std::filesystem::path settingsFile_;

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
