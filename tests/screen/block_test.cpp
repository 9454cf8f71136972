// Tests of image blocks: the word layout, save and put in the four modes, clipping at
// the screen edges and blocks that hold fewer words than their header claims.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/screen.h"

namespace zen {
namespace {

// Fills the screen with a fixed pseudo-random pattern of all 16 colours.
void Scramble(Screen& s, std::uint32_t seed) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      s.SetPixel(x, y, static_cast<int>(seed >> 28));
    }
}

std::uint8_t Combine(PutMode mode, std::uint8_t screen, std::uint8_t block) {
  switch (mode) {
    case PutMode::Copy: return block;
    case PutMode::And: return screen & block;
    case PutMode::Or: return screen | block;
    case PutMode::Xor: return screen ^ block;
  }
  return 0;
}

TEST(BlockWords, CountsHeaderAndPlaneBytes) {
  EXPECT_EQ(BlockWords(32, 32), 258);
  EXPECT_EQ(BlockWords(8, 14), 30);
  EXPECT_EQ(BlockWords(11, 16), 66);
  EXPECT_EQ(BlockWords(139, 16), 2 + 16 * 4 * 18 / 2);
  EXPECT_EQ(BlockWords(1, 1), 4);
  EXPECT_EQ(BlockWords(9, 3), 2 + 3 * 4 * 2 / 2);
  EXPECT_EQ(BlockWords(0, 5), 2);
  EXPECT_EQ(BlockWords(-4, 5), 2);
}

TEST(Blocks, WordLayoutIsPlanesPerRowLittleEndian) {
  Screen s;
  s.SetGraphicsMode();
  s.SetPixel(10, 20, 1);  // plane 0, leftmost pixel
  s.SetPixel(17, 20, 8);  // plane 3, pixel 7
  s.SetPixel(18, 21, 6);  // row 1, pixel 8 is in the second byte of each group
  std::vector<Word> block;
  s.SaveBlock(10, 20, 18, 21, block);  // 9 x 2: two bytes per plane group
  ASSERT_EQ(block.size(), 2u + 8u);
  EXPECT_EQ(block[0], 9);
  EXPECT_EQ(block[1], 2);
  const std::vector<Word> rows = {
      0x0080,
      0x0000,
      0x0000,
      0x0001,  // row 0: plane 0 = 80 00, plane 3 = 01 00
      0x0000,
      static_cast<Word>(0x8000),
      static_cast<Word>(0x8000),
      0x0000,  // row 1: planes 1, 2
  };
  EXPECT_EQ(std::vector<Word>(block.begin() + 2, block.end()), rows);
}

TEST(Blocks, PointerTablesDecodeAsDrawn) {
  Screen s;
  s.SetGraphicsMode();
  // A row of the arrow: each table word twice, the byte the same in all four planes.
  const Word arrowRow = -3856;  // F0F0
  const std::vector<Word> arrow = {8, 1, arrowRow, arrowRow};
  s.PutBlock(100, 50, arrow, PutMode::Or);
  for (int x = 100; x < 108; ++x) EXPECT_EQ(s.Pixel(x, 50), x < 104 ? 15 : 0);
  // A row of the mask, 11 wide: low byte pixels 0..7, high byte pixels 8..10.
  s.FillBox(200, 60, 215, 60, 7);
  const Word maskRow = -8129;  // E03F: 00111111 111
  const std::vector<Word> mask = {11, 1, maskRow, maskRow, maskRow, maskRow};
  s.PutBlock(200, 60, mask, PutMode::And);
  for (int x = 200; x < 216; ++x) EXPECT_EQ(s.Pixel(x, 60), x < 202 ? 0 : 7) << x;
}

// Saves a rectangle of one scrambled screen, puts it on another and compares the
// whole screen with the expected combination, pixel by pixel.
struct RoundTrip {
  int width, height, x, y;
};

void CheckRoundTrip(const RoundTrip& c, PutMode mode) {
  Screen source;
  source.SetGraphicsMode();
  Scramble(source, 7);
  const int sx = 3, sy = 5;
  std::vector<Word> block;
  source.SaveBlock(sx, sy, sx + c.width - 1, sy + c.height - 1, block);
  ASSERT_EQ(static_cast<int>(block.size()), BlockWords(c.width, c.height));

  Screen target;
  target.SetGraphicsMode();
  Scramble(target, 99);
  const auto before = target.Pixels();
  target.PutBlock(c.x, c.y, block, mode);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int bx = x - c.x, by = y - c.y;
      std::uint8_t want = before[y * kScreenWidth + x];
      if (bx >= 0 && bx < c.width && by >= 0 && by < c.height)
        want = Combine(mode, want, source.Pixel(sx + bx, sy + by));
      ASSERT_EQ(target.Pixel(x, y), want) << "w" << c.width << " at " << x << "," << y;
    }
}

TEST(Blocks, SaveAndPutRoundTripInEveryModeAndClipped) {
  const RoundTrip cases[] = {
      {11, 16, 50, 60},   {139, 16, 0, 0},     {301, 7, 300, 400}, {32, 32, 620, 470}, {11, 3, -5, -2},
      {139, 9, -138, 30}, {301, 20, 400, 475}, {1, 1, 639, 479},   {301, 5, -1000, 0}, {17, 4, 640, 10},
  };
  for (const auto& c : cases)
    for (auto mode : {PutMode::Copy, PutMode::And, PutMode::Or, PutMode::Xor}) CheckRoundTrip(c, mode);
}

TEST(Blocks, SavingOffTheScreenReadsZeroAndCornersMayComeInAnyOrder) {
  Screen s;
  s.SetGraphicsMode();
  s.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 13);
  std::vector<Word> block;
  s.SaveBlock(4, 2, -3, -1, block);  // 8 x 4 from (-3,-1)
  ASSERT_EQ(block[0], 8);
  ASSERT_EQ(block[1], 4);
  Screen t;
  t.SetGraphicsMode();
  t.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 2);
  t.PutBlock(100, 100, block, PutMode::Copy);
  for (int by = 0; by < 4; ++by)
    for (int bx = 0; bx < 8; ++bx) {
      const bool onScreen = bx >= 3 && by >= 1;
      EXPECT_EQ(t.Pixel(100 + bx, 100 + by), onScreen ? 13 : 0) << bx << "," << by;
    }
  EXPECT_EQ(t.Pixel(108, 100), 2);
}

// A block copied into storage of exactly the given number of words, so reading past it
// is caught by the address sanitizer.
struct Stored {
  std::unique_ptr<Word[]> words;
  std::size_t size;
  std::span<const Word> span() const { return {words.get(), size}; }
};

Stored Store(const std::vector<Word>& block, std::size_t size) {
  Stored s{std::make_unique<Word[]>(size), size};
  for (std::size_t i = 0; i < size; ++i) s.words[i] = i < block.size() ? block[i] : Word{-1};
  return s;
}

TEST(Blocks, TruncatedBlockStopsAtTheEndOfItsWords) {
  Screen source;
  source.SetGraphicsMode();
  Scramble(source, 3);
  std::vector<Word> block;
  source.SaveBlock(0, 0, 10, 15, block);  // 11 x 16: 8 bytes a row
  ASSERT_EQ(block.size(), 66u);
  const auto stored = Store(block, 40);  // 76 data bytes: 9 whole rows and half a row
  Screen t;
  t.SetGraphicsMode();
  t.FillBox(0, 0, 50, 50, 5);
  t.PutBlock(0, 0, stored.span(), PutMode::Copy);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 11; ++x) ASSERT_EQ(t.Pixel(x, y), y < 9 ? source.Pixel(x, y) : 5) << x << "," << y;
}

TEST(Blocks, LyingOrAbsurdHeadersDoNothingOutOfBounds) {
  const std::vector<std::vector<Word>> blocks = {
      {},
      {8},
      {300, 400, 0x1234, -1},
      {32767, 32767},
      {32767, 32767, -1, -1, -1},
      {640, 480, -1},
      {-5, 10, -1, -1, -1, -1},
      {10, -5, -1, -1, -1, -1},
      {0, 3, -1, -1},
      {-32768, -32768, -1},
  };
  for (const auto& b : blocks) {
    const auto stored = Store(b, b.size());
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {-20, -20}, {630, 475}, {INT_MIN, INT_MAX}}) {
      Screen s;
      s.SetGraphicsMode();
      s.PutBlock(x, y, stored.span(), PutMode::Xor);
    }
  }
  // Only the pixels backed by words change: 8 x 400 with two data words holds the
  // four plane bytes of the first row.
  Screen s;
  s.SetGraphicsMode();
  const auto stored = Store({8, 400, -1, -1}, 4);
  const auto v = s.Version();
  s.PutBlock(0, 0, stored.span(), PutMode::Copy);
  EXPECT_GT(s.Version(), v);
  int lit = 0;
  for (auto p : s.Pixels()) lit += p != 0;
  EXPECT_EQ(lit, 8);
  EXPECT_EQ(s.Pixel(7, 0), 15);
  // Degenerate blocks change nothing and do not bump the version.
  const auto v2 = s.Version();
  const auto negative = Store({-5, 10, -1, -1}, 4);
  s.PutBlock(0, 0, negative.span(), PutMode::Copy);
  s.PutBlock(700, 0, stored.span(), PutMode::Copy);
  EXPECT_EQ(s.Version(), v2);
}

}  // namespace
}  // namespace zen
