// The canvas's copy of the screen: colours through the palette, and only the pixels whose
// colour changed counted as changed.
#include "browser/canvas_pixels.h"

#include <gtest/gtest.h>

#include <array>

namespace zen {
namespace {

std::array<std::uint8_t, 4> CanvasPixel(const CanvasPixels& canvas, int x, int y) {
  const std::uint8_t* p = canvas.Bytes() + (static_cast<std::size_t>(y) * kScreenWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::array<std::uint8_t, 4> Opaque(const Screen& screen, int attribute) {
  const auto rgb = screen.Rgb(attribute);
  return {rgb[0], rgb[1], rgb[2], 255};
}

void ExpectArea(const ScreenArea& a, int left, int top, int right, int bottom) {
  EXPECT_EQ(a.left, left);
  EXPECT_EQ(a.top, top);
  EXPECT_EQ(a.right, right);
  EXPECT_EQ(a.bottom, bottom);
}

class CanvasPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.SetGraphicsMode();
    screen_.FillBox(100, 50, 199, 149, 4);
    ExpectArea(canvas_.Update(screen_), 0, 0, kScreenWidth - 1, kScreenHeight - 1);
  }
  Screen screen_;
  CanvasPixels canvas_;
};

TEST_F(CanvasPixelsTest, TheFirstPictureIsWholeAndOpaqueInThePalettesColours) {
  EXPECT_EQ(CanvasPixel(canvas_, 0, 0), Opaque(screen_, 0));
  EXPECT_EQ(CanvasPixel(canvas_, 639, 479), Opaque(screen_, 0));
  EXPECT_EQ(CanvasPixel(canvas_, 100, 50), Opaque(screen_, 4));
  EXPECT_EQ(CanvasPixel(canvas_, 199, 149), Opaque(screen_, 4));
  EXPECT_EQ(CanvasPixel(canvas_, 200, 149), Opaque(screen_, 0));
  EXPECT_TRUE(canvas_.Update(screen_).Empty());
}

TEST_F(CanvasPixelsTest, OnlyPixelsWhoseColourChangedAreSent) {
  // Drawn on, but the same colour as before: nothing to send.
  screen_.FillBox(0, 0, 639, 40, 0);
  screen_.FillBox(120, 60, 130, 70, 4);
  EXPECT_TRUE(canvas_.Update(screen_).Empty());
  // A box drawn over both colours, of a colour one part already has.
  screen_.FillBox(190, 140, 260, 170, 4);
  ExpectArea(canvas_.Update(screen_), 190, 140, 260, 170);
  EXPECT_EQ(CanvasPixel(canvas_, 260, 170), Opaque(screen_, 4));
  screen_.SetPixel(5, 400, 14);
  screen_.SetPixel(600, 10, 14);
  ExpectArea(canvas_.Update(screen_), 5, 10, 600, 400);
  EXPECT_EQ(CanvasPixel(canvas_, 600, 10), Opaque(screen_, 14));
}

TEST_F(CanvasPixelsTest, APaletteChangeResendsThePixelsOfTheChangedColourOnly) {
  screen_.SetPalette(Screen::DefaultPalette());
  EXPECT_TRUE(canvas_.Update(screen_).Empty());
  screen_.SetPaletteEntry(4, 63);  // pure red at full strength
  ExpectArea(canvas_.Update(screen_), 100, 50, 199, 149);
  EXPECT_EQ(CanvasPixel(canvas_, 150, 100), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  screen_.SetPaletteEntry(9, 63 * 65536);  // a colour nothing is drawn in
  EXPECT_TRUE(canvas_.Update(screen_).Empty());
}

TEST_F(CanvasPixelsTest, TheIconIsThePartOfTheScreenWithColourZeroSeeThrough) {
  const std::vector<std::uint8_t> icon = IconPixels(screen_, ScreenArea{198, 148, 201, 149});
  ASSERT_EQ(icon.size(), 4u * 2u * 4u);
  const auto red = Opaque(screen_, 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const std::uint8_t* p = icon.data() + (y * 4 + x) * 4;
      const bool inBox = x < 2;  // the box ends at column 199
      EXPECT_EQ(p[3], inBox ? 255 : 0);
      if (inBox) {
        EXPECT_EQ((std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]}), red);
      }
    }
  }
  EXPECT_TRUE(IconPixels(screen_, ScreenArea{}).empty());
}

}  // namespace
}  // namespace zen
