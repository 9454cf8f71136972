// The App every display test draws with: a fake platform, hand-made tile pictures whose
// pixels can be predicted, and helpers to build, decode and read back the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/board_drawing.h"
#include "state/app.h"
#include "support/fake_platform.h"

namespace zen::test {

using PixelFn = std::function<int(int x, int y)>;

// Encodes a w x h block: per row four plane groups of ceil(w/8) bytes, plane 0 first,
// most significant bit leftmost, bytes packed into little-endian words.
std::vector<Word> MakeBlock(int w, int h, const PixelFn& colour);
// The colour index of pixel (x, y) of a block.
int BlockPixel(const std::vector<Word>& block, int x, int y);

// The picture conventions of the test image store.
inline constexpr int kEmptyColour = 8;
inline int FillColour(int fill) { return 8 + fill; }  // 9..14
// Shape masks keep (colour 15) or clear (colour 0) a pixel; each shape differs.
inline bool ShapeKeeps(int shape, int x, int y) { return (x + 2 * y) % (shape + 2) != 0; }
inline int EmblemColour(int x, int y) { return (x + y) % 2 == 0 ? 6 : 3; }

// The text on a row, read back by matching each 8x16 cell against the font; a cell that
// is no printed character reads '?'. A pixel row drawn over the text can be left out.
std::string ReadText(const Screen& screen, int row, int col, int length, int ignoreY = -1);
// The single non-zero colour in a text cell (0 if blank, -1 if mixed).
int InkColour(const Screen& screen, int row, int col);

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest();

  // Paints every pixel of the screen with a pattern no drawing produces by accident.
  void FillScreenWithPattern();
  static int PatternColour(int x, int y) { return (x * 7 + y * 3) % 16; }

  // Puts the hex or square board into a simple state: every cell empty.
  void SetGrid(GridKind grid);
  int Tile(int fill, int shape) const { return fill * game.PatternCount + shape; }

  FakePlatform platform;
  FileSystem files{"/nonexistent/data", "/nonexistent/assets"};
  Random random;
  GameState game;
  Preferences prefs;
  InterfaceState ui;
  App app{platform, platform.screen(), files, random, game, prefs, ui};
  Screen& screen = platform.screen();
};

}  // namespace zen::test
