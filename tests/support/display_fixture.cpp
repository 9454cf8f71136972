// The display tests' image store, block codec and text reader.
#include "support/display_fixture.h"

#include <algorithm>

#include "screen/font.h"

namespace zen::test {

// Builds four-plane image blocks, decodes single pixels from them, and reads text and ink colours
// back off a drawn screen. The DisplayTest constructor encodes its pictures with MakeBlock and
// copies them into the shared interface state's image store, then sets up a hex board. BlockPixel
// mirrors MakeBlock's layout, so a change to one needs the same change in the other.
std::vector<Word> MakeBlock(int w, int h, const PixelFn& colour) {
  const int groupBytes = (w + 7) / 8;
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < h; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < groupBytes; ++b) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = 8 * b + bit;
          // Bits past the right edge stay clear and colour is not called for them: at width 10
          // each group has 2 bytes, and x 10 to 15 are padding.
          if (x < w && ((colour(x, y) >> plane) & 1)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        bytes.push_back(byte);
      }
    }
  }
  if (bytes.size() % 2) bytes.push_back(0);
  std::vector<Word> block = {static_cast<Word>(w), static_cast<Word>(h)};
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    block.push_back(static_cast<Word>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return block;
}

int BlockPixel(const std::vector<Word>& block, int x, int y) {
  const int groupBytes = (block[0] + 7) / 8;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    // For width 32, pixel (10, 1) in plane 2 gives (4 + 2) * 4 + 1 = 25: the high byte of word 14,
    // after the two size words.
    const int index = (y * 4 + plane) * groupBytes + x / 8;
    const auto word = static_cast<std::uint16_t>(block.at(2 + index / 2));
    const int byte = index % 2 ? word >> 8 : word & 0xFF;
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

std::string ReadText(const Screen& screen, int row, int col, int length, int ignoreY) {
  std::string text;
  for (int c = col; c < col + length; ++c) {
    const int x0 = 8 * (c - 1);
    const int y0 = 16 * (row - 1);
    char found = '?';
    // Codes are tried upwards from the blank and the first match wins. A real question mark reads
    // the same as a cell that matches nothing.
    for (int ch = 32; ch < 127 && found == '?'; ++ch) {
      const auto& glyph = Cp437Glyph(static_cast<unsigned char>(ch));
      bool same = true;
      for (int y = 0; y < 16 && same; ++y) {
        // ignoreY is a row of the whole screen, not of the cell, so the default -1 skips nothing.
        if (y0 + y == ignoreY) continue;
        for (int x = 0; x < 8 && same; ++x) {
          const bool ink = glyph[y] & (0x80 >> x);
          // Any non-zero colour counts as ink, so text is readable only on a background of colour
          // 0.
          same = ink == (screen.Pixel(x0 + x, y0 + y) != 0);
        }
      }
      if (same) found = static_cast<char>(ch);
    }
    text += found;
  }
  return text;
}

int InkColour(const Screen& screen, int row, int col) {
  int ink = 0;
  for (int y = 16 * (row - 1); y < 16 * row; ++y) {
    for (int x = 8 * (col - 1); x < 8 * col; ++x) {
      const int p = screen.Pixel(x, y);
      if (p == 0) continue;
      if (ink != 0 && p != ink) return -1;
      ink = p;
    }
  }
  return ink;
}

namespace {

void PutInStore(InterfaceState& ui, int slot, const std::vector<Word>& block) {
  const std::size_t first = static_cast<std::size_t>(kImageSlotWords * slot);
  // A failed check returns from this helper alone: the copy is skipped and the constructor goes
  // on.
  ASSERT_LE(first + block.size(), ui.Images.size());
  std::copy(block.begin(), block.end(), ui.Images.begin() + static_cast<long>(first));
}

}  // namespace

DisplayTest::DisplayTest() {
  platform.clock = 0;  // drawing tests set the time of day themselves
  screen.SetGraphicsMode();
  PutInStore(ui, 0, MakeBlock(32, 32, [](int, int) { return kEmptyColour; }));
  for (int fill = 1; fill <= 6; ++fill) {
    PutInStore(ui, fill, MakeBlock(32, 32, [fill](int, int) { return FillColour(fill); }));
  }
  for (int shape = 0; shape <= 5; ++shape) {
    // Shapes 0 to 5 take slots 7 to 12, straight after the empty picture and the six fills.
    PutInStore(ui, 7 + shape, MakeBlock(32, 32, [shape](int x, int y) { return ShapeKeeps(shape, x, y) ? 15 : 0; }));
  }
  PutInStore(ui, 15, MakeBlock(16, 16, EmblemColour));  // 66 words: fits the 130 left
  BuildPointerImages(ui);
  SetGrid(GridKind::Hex);
}

void DisplayTest::FillScreenWithPattern() {
  for (int y = 0; y < kScreenHeight; ++y) {
    // Neighbours differ by 7 across and 3 down, modulo 16, so a shifted copy by one pixel shows.
    for (int x = 0; x < kScreenWidth; ++x) screen.SetPixel(x, y, PatternColour(x, y));
  }
}

void DisplayTest::SetGrid(GridKind grid) {
  game.GridType = grid;
  // Matches the six fills and six shapes stored by the constructor; Tile multiplies by it, so fill
  // 2, shape 3 is 15.
  game.PatternCount = 6;
  game.Board = Grid{};
  game.Marks = MarkGrid{};
  game.ShowAllState = MarksShown::Off;
}

}  // namespace zen::test
