// The keyboard-mode arrow: its two built images, drawing it and erasing it.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "display/board_drawing.h"
#include "support/display_fixture.h"

namespace zen::test {
namespace {

// The arrow rows, leftmost pixel first.
constexpr std::array<const char*, 14> kArrow = {"10000000", "11000000", "11100000", "11110000", "11111000",
                                                "11111100", "11111110", "11111111", "11111000", "11011000",
                                                "10001100", "00001100", "00000110", "00000110"};
// The outline mask rows: 0 clears the pixel, 1 keeps it.
constexpr std::array<const char*, 16> kMask = {"00111111111", "00011111111", "00001111111", "00000111111",
                                               "00000011111", "00000001111", "00000000111", "00000000011",
                                               "00000000001", "00000000000", "00000001111", "00010000111",
                                               "00110000111", "11111000011", "11111000011", "11111100011"};

class Pointer : public DisplayTest {
 protected:
  // DrawPointer does nothing in mouse mode, so the tests start in keyboard mode.
  Pointer() { ui.Input = InputMode::Keyboard; }
  // Sets the position without drawing. The arrow's top left pixel lands exactly here, while its
  // outline starts one pixel further up and left.
  void PlaceAt(int x, int y) {
    ui.PointerX = static_cast<std::int16_t>(x);
    ui.PointerY = static_cast<std::int16_t>(y);
  }
};

TEST_F(Pointer, BuiltImagesHoldTheArrowAndItsOutline) {
  // Two size words come first, then the rows. The arrow takes 2 words for each of 14 rows, 2 + 28
  // = 30; the wider mask takes 4 for each of 16, 2 + 64 = 66. The fatal checks stop the test
  // before a short block is indexed.
  ASSERT_EQ(ui.ArrowImage.size(), 30u);
  ASSERT_EQ(ui.ArrowMask.size(), 66u);
  EXPECT_EQ(ui.ArrowImage[0], 8);
  EXPECT_EQ(ui.ArrowImage[1], 14);
  EXPECT_EQ(ui.ArrowMask[0], 11);
  EXPECT_EQ(ui.ArrowMask[1], 16);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(BlockPixel(ui.ArrowImage, x, y), kArrow[y][x] == '1' ? 15 : 0) << x << "," << y;
    }
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 11; ++x) {
      // A 1 in the mask is stored as 15, all four colour bits set: combining a screen colour with
      // it by AND keeps the colour, and 0 makes it black.
      EXPECT_EQ(BlockPixel(ui.ArrowMask, x, y), kMask[y][x] == '1' ? 15 : 0) << x << "," << y;
    }
  }
}

TEST_F(Pointer, DrawsWhiteArrowInBlackOutlineOverTheScreen) {
  FillScreenWithPattern();
  PlaceAt(297, 233);
  DrawPointer(app);
  EXPECT_EQ(ui.PointerDrawn, 1);
  // The scan goes a few pixels past the outline on each side, to catch paint outside it.
  for (int dy = -3; dy <= 17; ++dy) {
    for (int dx = -3; dx <= 12; ++dx) {
      const int x = 297 + dx, y = 233 + dy;
      int expected = PatternColour(x, y);
      // The outline is applied first and the arrow over it, so the order of these two tests
      // matters. At (0, 0) the mask gives black and the arrow then makes it 15; at (-1, -1) it
      // stays black; at (1, -1) the mask holds 1 and the background shows. The + 1 shifts offsets
      // that start at -1 to index 0.
      if (dx >= -1 && dx <= 9 && dy >= -1 && dy <= 14 && kMask[dy + 1][dx + 1] == '0') expected = 0;
      if (dx >= 0 && dx < 8 && dy >= 0 && dy < 14 && kArrow[dy][dx] == '1') expected = 15;
      ASSERT_EQ(screen.Pixel(x, y), expected) << dx << "," << dy;
    }
  }
}

TEST_F(Pointer, EraseRestoresExactlyTheCoveredRectangle) {
  // The start positions, the extreme keyboard positions of both grids and the screen corner.
  const std::pair<int, int> places[] = {{297, 233}, {315, 233}, {99, 125}, {495, 377},
                                        {105, 107}, {489, 359}, {0, 0},    {639, 479}};
  for (const auto& [x, y] : places) {
    FillScreenWithPattern();
    const auto before = screen.Pixels();
    PlaceAt(x, y);
    DrawPointer(app);
    // The saved block keeps its full 11 x 16 size even at the corners (0, 0) and (639, 479), where
    // part of the rectangle lies off the screen.
    ASSERT_EQ(ui.PointerBackground.size(), 66u);
    EXPECT_EQ(ui.PointerBackground[0], 11);
    EXPECT_EQ(ui.PointerBackground[1], 16);
    // Only pixels inside (x-1, y-1)..(x+9, y+14) changed.
    for (int py = 0; py < kScreenHeight; ++py) {
      for (int px = 0; px < kScreenWidth; ++px) {
        const bool inside = px >= x - 1 && px <= x + 9 && py >= y - 1 && py <= y + 14;
        if (!inside) {
          // The copied pixels are stored row by row, hence y times the screen width plus x.
          ASSERT_EQ(screen.Pixel(px, py), before[py * kScreenWidth + px]) << px << "," << py;
        }
      }
    }
    ErasePointer(app);
    EXPECT_EQ(ui.PointerDrawn, 0);
    EXPECT_TRUE(screen.Pixels() == before) << "at " << x << "," << y;
  }
}

TEST_F(Pointer, DrawsOnlyOnceAndOnlyInKeyboardMode) {
  FillScreenWithPattern();
  const auto before = screen.Pixels();
  // The mode is switched before the first draw, so neither the screen nor PointerDrawn may change.
  ui.Input = InputMode::Mouse;
  DrawPointer(app);
  EXPECT_EQ(ui.PointerDrawn, 0);
  EXPECT_TRUE(screen.Pixels() == before);

  ui.Input = InputMode::Keyboard;
  DrawPointer(app);
  DrawPointer(app);  // must not save the arrow as the background
  ErasePointer(app);
  EXPECT_TRUE(screen.Pixels() == before);

  ErasePointer(app);  // nothing drawn: nothing restored over later drawing
  // Something new is drawn after the pointer is gone. The box spans x 290 to 310 and y 225 to 250,
  // enough to cover the whole rectangle of an arrow at (297, 233). If the erase ignored
  // PointerDrawn, it would put the old background back over newer drawing.
  screen.FillBox(290, 225, 310, 250, 4);
  const auto drawnOver = screen.Pixels();
  ErasePointer(app);
  EXPECT_TRUE(screen.Pixels() == drawnOver);
}

}  // namespace
}  // namespace zen::test
