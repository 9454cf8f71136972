// The screen dumps: glyph recognition in the text dump, and the indexed PNG written and read back.
#include "headless/screen_dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "screen/font.h"

namespace zen {
namespace {

// Paints a glyph into a text cell (rows and columns from 1), leaving its unset pixels alone.
void PaintGlyph(Screen& s, int row, int col, unsigned char ch, int colour) {
  const auto& glyph = Cp437Glyph(ch);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Each row of a glyph is one byte with its leftmost pixel in bit 7, hence 0x80 >> x. Cell
      // (30, 80) starts at pixel (79 * 8, 29 * 16) = (632, 464), so its glyph ends exactly in the
      // corner (639, 479).
      if (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) s.SetPixel((col - 1) * 8 + x, (row - 1) * 16 + y, colour);
    }
  }
}

// Keeps only what a newline ends: "a\nb" gives just "a", with start left at 2 while the size is 3.
// The check at the end turns such a lost tail into a failure instead of a silently shorter list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  EXPECT_EQ(start, text.size()) << "the last line ends with a newline";
  return lines;
}

TEST(ScreenText, NamesGlyphsBlanksAndEverythingElse) {
  Screen s;
  s.SetGraphicsMode();
  s.Clear();
  PaintGlyph(s, 1, 1, 'H', 15);
  PaintGlyph(s, 1, 2, 'i', 7);
  PaintGlyph(s, 1, 4, 219, 3);   // full block
  PaintGlyph(s, 1, 5, 0xC9, 8);  // double frame corner
  PaintGlyph(s, 1, 6, 130, 15);  // e acute
  // A glyph in two colours.
  PaintGlyph(s, 2, 1, 'A', 15);
  // Pixel (3, 21) lies inside the cell at row 2, column 1, which covers x 0..7 and y 16..31.
  s.SetPixel(0 * 8 + 3, 16 + 5, 9);
  // A glyph on a coloured background.
  s.FillBox(8, 16, 15, 31, 1);
  // The box fills exactly this cell and has to come first: PaintGlyph sets only the glyph's own
  // pixels, while a later box would wipe them out.
  PaintGlyph(s, 2, 2, 'B', 15);
  // A shape that is no glyph.
  s.SetPixel(16 + 2, 16 + 2, 4);
  // Bottom-right cell.
  PaintGlyph(s, 30, 80, 'z', 14);

  const std::vector<std::string> lines = Lines(ScreenText(s));
  ASSERT_EQ(lines.size(), 30u);
  // The padding counts cells, not bytes: the six cells before it take 11 bytes in UTF-8, and 6 +
  // 74 makes the 80 columns.
  EXPECT_EQ(lines[0], "Hi \xe2\x96\x88\xe2\x95\x94\xc3\xa9" + std::string(74, ' '));
  // The right letter shape is not enough: a second ink or a coloured background makes the cell
  // '#', just as an unknown shape does.
  EXPECT_EQ(lines[1], "###" + std::string(77, ' '));
  EXPECT_EQ(lines[2], std::string(80, ' '));
  EXPECT_EQ(lines[29], std::string(79, ' ') + "z");
}

TEST(ScreenText, ReadsBackWhatPrintWrites) {
  Screen s;
  s.SetGraphicsMode();
  s.Clear();
  s.SetColour(15);
  s.Locate(3, 10);
  s.Print("Score: 42");
  // Row 3 is index 2, and column 10 leaves nine blanks before the nine characters: 9 + 9 + 62 =
  // 80.
  EXPECT_EQ(Lines(ScreenText(s))[2], std::string(9, ' ') + "Score: 42" + std::string(62, ' '));
}

TEST(Cp437, ConvertsToUtf8) {
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  EXPECT_EQ(Cp437ToUtf8(1), "\xe2\x98\xba");
  EXPECT_EQ(Cp437ToUtf8(127), "\xe2\x8c\x82");
  EXPECT_EQ(Cp437ToUtf8(130), "\xc3\xa9");
  EXPECT_EQ(Cp437ToUtf8(0xB3), "\xe2\x94\x82");
  EXPECT_EQ(Cp437ToUtf8(0xE1), "\xc3\x9f");
  EXPECT_EQ(Cp437ToUtf8(0xFE), "\xe2\x96\xa0");
  EXPECT_EQ(Cp437ToUtf8(0xFF), "\xc2\xa0");
}

class PngFiles : public testing::Test {
 protected:
  void SetUp() override {
    // One directory per test and process: ctest runs the tests side by side.
    dir_ = std::filesystem::temp_directory_path() /
           ("zen_headless_png_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(PngFiles, RoundTripKeepsPixelsAndPalette) {
  IndexedImage image;
  image.width = 7;
  image.height = 3;
  image.palette = {{0, 0, 0}, {255, 0, 0}, {1, 2, 3}, {170, 85, 0}, {255, 255, 255}};
  // Since 3 and 5 share no factor, the indices run 0, 3, 1, 4, 2 and use the whole palette. Each
  // row of seven starts one index higher than the row above, so swapped or shifted rows would
  // show.
  for (int i = 0; i < 21; ++i) image.pixels.push_back(static_cast<std::uint8_t>((i * 3) % 5));
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(Path("small.png"), image, error)) << error;
  const std::optional<IndexedImage> back = ReadIndexedPng(Path("small.png"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, image.pixels);
  EXPECT_EQ(back->palette, image.palette);
}

TEST_F(PngFiles, ScreenPictureIsAnEightBitPaletteImageOfTheCurrentPalette) {
  Screen s;
  s.SetGraphicsMode();
  s.SetPalette(Screen::DefaultPalette());
  // Blue is in the high byte, green in the middle and red in the low one, each 0..63. Scaled to
  // 0..255, red 1 becomes 4, green 32 becomes 130 and blue 63 becomes 255; a plain shift by two
  // bits would give only 128 and 252 for the last two.
  s.SetPaletteEntry(5, 63 * 65536 + 32 * 256 + 1);
  s.FillBox(0, 0, 639, 479, 5);
  s.Line(0, 479, 639, 0, 12);
  s.SetPixel(639, 479, 15);
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(Path("screen.png"), ScreenImage(s), error)) << error;

  std::ifstream in(Path("screen.png"), std::ios::binary);
  // Reaches just past the two bytes wanted: 8 of signature, 4 of chunk length, 4 of chunk type,
  // and 4 each for width and height put the bit depth at offset 24.
  char header[26];
  in.read(header, sizeof header);
  EXPECT_EQ(header[24], 8) << "bit depth";
  EXPECT_EQ(header[25], 3) << "palette colour type";

  const std::optional<IndexedImage> back = ReadIndexedPng(Path("screen.png"));
  ASSERT_TRUE(back);
  // Must stop the test on a mismatch, because std::equal below takes the second range to be as
  // long as the first.
  ASSERT_EQ(back->pixels.size(), s.Pixels().size());
  EXPECT_TRUE(std::equal(back->pixels.begin(), back->pixels.end(), s.Pixels().begin()));
  ASSERT_EQ(back->palette.size(), 16u);
  for (int a = 0; a < 16; ++a) EXPECT_EQ(back->palette[static_cast<std::size_t>(a)], s.Rgb(a)) << a;
  EXPECT_EQ(back->palette[5], (RgbColour{4, 130, 255}));
}

TEST_F(PngFiles, RefusesWhatIsNoIndexedPicture) {
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the reader opens the file.
  std::ofstream(Path("junk.png")) << "not a picture";
  EXPECT_FALSE(ReadIndexedPng(Path("junk.png")));
  EXPECT_FALSE(ReadIndexedPng(Path("missing.png")));

  IndexedImage bad;
  bad.width = 2;
  bad.height = 1;
  bad.palette = {{0, 0, 0}};
  // Two pixels do match the 2 x 1 size, which leaves the index as the only reason to refuse.
  bad.pixels = {0, 1};  // 1 is beyond the palette
  std::string error;
  EXPECT_FALSE(WriteIndexedPng(Path("bad.png"), bad, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zen
