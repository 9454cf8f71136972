// The 640x480 screen of 16 colour attributes: palette, text cursor, current colour,
// every drawing operation and the image blocks. Plain software drawing; the backends
// only present it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen/colour_set.h"

namespace zen {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextRows = 30;
inline constexpr int kTextCols = 80;

// How a put block combines its colour index with the one on the screen.
enum class PutMode { Copy, And, Or, Xor };

using Word = std::int16_t;

// Words taken by a block of w x h pixels, the two header words included:
// 2 + ceil(h * 4 * ceil(w / 8) / 2).
int BlockWords(int width, int height);

// A rectangle of screen pixels, corners inclusive; empty when right < left.
struct ScreenArea {
  int left = kScreenWidth;
  int top = kScreenHeight;
  int right = -1;
  int bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  void Add(int x1, int y1, int x2, int y2);
};

class Screen {
 public:
  Screen();

  // Modes. Text mode exists only for the fatal start-up lines and after shutdown:
  // there Print and NewLine go to standard output.
  void SetGraphicsMode();
  void SetTextMode();
  bool InTextMode() const { return textMode_; }

  // All pixels 0, cursor to row 1, column 1.
  void Clear();

  // Palette entries are blue * 65536 + green * 256 + red, each component 0..63.
  void SetPaletteEntry(int attribute, std::int32_t value);
  void SetPalette(const std::array<std::int32_t, 16>& values);
  void RestoreDefaultPalette();
  std::int32_t PaletteEntry(int attribute) const;
  // The host colour of an attribute as the colour set shows its entry, each component
  // value * 255 / 63 rounded.
  std::array<std::uint8_t, 3> Rgb(int attribute) const;
  // The set the host shows the colours in; the entries the game installed stay as they are.
  void SetColourSet(ColourSet set);
  ColourSet colourSet() const { return colourSet_; }
  static const std::array<std::int32_t, 16>& DefaultPalette();

  void SetColour(int attribute);
  int Colour() const { return colour_; }

  // Text cursor on the 8x16 cells, rows 1..30, columns 1..80.
  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  // Prints code page 437 characters at the cursor; wraps to the next row after column 80;
  // never paints outside the screen.
  void Print(std::string_view cp437);
  // Ends the line: the cursor goes to column 1 of the next row.
  void NewLine();

  // Corners are inclusive. Without a colour the current colour is used.
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Line(int x1, int y1, int x2, int y2) { Line(x1, y1, x2, y2, colour_); }
  void Box(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Circle, or an arc running anticlockwise on the screen from start to end (radians,
  // 0 pointing right, pi/2 up).
  void Circle(int cx, int cy, int radius, int colour);
  void Arc(int cx, int cy, int radius, int colour, double start, double end);
  // 4-connected fill up to the border colour; a start pixel of the border colour fills nothing.
  void FloodFill(int x, int y, int fill, int border);

  // Copies the rectangle (corners inclusive) into a block; parts off the screen read 0.
  void SaveBlock(int x1, int y1, int x2, int y2, std::vector<Word>& block) const;
  // Puts a block with its top-left corner at (x, y); clipped to the screen and to the
  // words the block really holds.
  void PutBlock(int x, int y, std::span<const Word> block, PutMode mode);

  std::uint8_t Pixel(int x, int y) const;   // 0 off the screen
  void SetPixel(int x, int y, int colour);  // ignored off the screen
  const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& Pixels() const { return pixels_; }

  // Bumped by every change of pixels or palette, so a backend knows when to present.
  std::uint64_t Version() const { return version_; }
  // The pixels drawn on since the last call (whether or not they changed value), and
  // whether the palette was set since then; both start again empty.
  ScreenArea TakeDrawnArea();
  bool TakePaletteSet();

 private:
  void PutGlyph(unsigned char ch);
  void Drawn(int x1, int y1, int x2, int y2) {
    drawn_.Add(x1, y1, x2, y2);
    ++version_;
  }
  void PaletteSet() {
    paletteSet_ = true;
    ++version_;
  }

  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  std::array<std::int32_t, 16> palette_{};
  int colour_ = 15;
  int row_ = 1;
  int col_ = 1;
  bool textMode_ = true;
  ColourSet colourSet_ = ColourSet::Game;
  std::uint64_t version_ = 0;
  ScreenArea drawn_;
  bool paletteSet_ = false;
};

// Prints the text from a text cell on.
void PrintAt(Screen& s, int row, int col, std::string_view text);

}  // namespace zen
