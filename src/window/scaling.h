// Where the 640x480 picture lands in the window and how its pixels are spread over the
// window's pixels: whole multiples as blocks, any other size sharp (see PictureScaler).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace zen {

// The largest rectangle of the picture's shape that fits the output, centred.
SDL_Rect LetterboxRect(int outputWidth, int outputHeight);
// The picture at the largest whole multiple that fits the output (at least 1), centred;
// a smaller output cuts the picture's edges rather than dropping rows.
SDL_Rect WholeMultipleRect(int outputWidth, int outputHeight);
// The picture filling the output at any size, but never below 640x480: a smaller output
// shows it whole-multiple style, its edges cut.
SDL_Rect FitRect(int outputWidth, int outputHeight);
SDL_Rect PictureRect(int outputWidth, int outputHeight, bool fit);

// The largest whole multiple of 640x480 that fits an area of the given size, at least 1.
int FittingScale(int areaWidth, int areaHeight);

// A window point to a screen pixel, for a picture placed at `picture`; points in the
// bars are pulled to the nearest edge pixel.
SDL_Point WindowToScreen(SDL_Point window, const SDL_Rect& picture);
// A screen pixel to the window point in the middle of its patch, where the gamepad's stick
// puts the host's pointer.
SDL_Point ScreenToWindow(SDL_Point screen, const SDL_Rect& picture);

// Scaling of 32-bit screen colours (8 bits a channel, in any order) into a 32-bit window
// image. At a whole multiple every screen pixel is a block of window pixels. At any other
// size the picture is sharp: as if each screen pixel were drawn as a block at the next whole
// multiple up and that picture's area averaged into the window's pixels. An edge then blurs
// over one window pixel at most, and every screen pixel has a window pixel that is at
// least half its colour, so a line one pixel wide never drops out.
class PictureScaler {
 public:
  // The picture's place in a window of the given size.
  void Place(const SDL_Rect& picture, int windowWidth, int windowHeight);
  const SDL_Rect& picture() const { return picture_; }

  // The window pixels (clipped to the window) that show the screen pixels of `area`.
  SDL_Rect WindowArea(const ScreenArea& area) const;
  // Writes the window pixels of `window` (inside the picture) from `colours`, 640 per row.
  // `target` is the window image's first pixel and `pitch` its row length in bytes.
  void Scale(const std::uint32_t* colours, const SDL_Rect& window, std::uint8_t* target, int pitch) const;

 private:
  void ScaleSharp(const std::uint32_t* colours, const SDL_Rect& window, std::uint8_t* target, int pitch) const;

  SDL_Rect picture_{0, 0, kScreenWidth, kScreenHeight};
  int windowWidth_ = kScreenWidth;
  int windowHeight_ = kScreenHeight;
  // Each picture column shows screen column sourceX_ and, by weightX_ / 256, the one after
  // it; the same for rows. The weights are 0 at whole multiples.
  std::vector<int> sourceX_;
  std::vector<int> sourceY_;
  std::vector<std::uint32_t> weightX_;
  std::vector<std::uint32_t> weightY_;
  bool blocks_ = true;                          // every weight is 0
  mutable std::vector<std::uint32_t> rows_[2];  // screen rows scaled across, for blending
};

}  // namespace zen
