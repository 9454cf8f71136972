// Image blocks: saving a screen rectangle into the four-plane block layout and putting
// a block back with copy, and, or or exclusive or.
#include <algorithm>
#include <climits>

#include "screen/screen.h"

namespace zen {
namespace {

// The header words are 16-bit, so no block is wider or higher than this.
constexpr long long kMaxSide = 32767;

// One plane's share of a row, padded to whole bytes: 8 pixels take 1 byte and 9 take 2.
long long GroupBytes(long long width) { return (width + 7) / 8; }

// Bytes are numbered from the first word after the header, the low half of each word first, so
// index 3 is the high half of block[3]. The index is not checked here; PutBlock keeps it below its
// dataBytes.
std::uint8_t ByteAt(std::span<const Word> block, long long index) {
  const auto word = static_cast<std::uint16_t>(block[2 + index / 2]);
  return static_cast<std::uint8_t>(index % 2 == 0 ? word & 0xFF : word >> 8);
}

}  // namespace

// A 10 x 3 block has 2 bytes per plane row, so 3 * 4 * 2 = 24 data bytes, or 12 words, and 14 with
// the header. Negative sides count as zero and leave just the header.
int BlockWords(int width, int height) {
  const long long w = std::max(width, 0);
  const long long h = std::max(height, 0);
  const long long words = 2 + (h * 4 * GroupBytes(w) + 1) / 2;
  return static_cast<int>(std::min<long long>(words, INT_MAX));
}

void Screen::SaveBlock(int x1, int y1, int x2, int y2, std::vector<Word>& block) const {
  const long long left = std::min(x1, x2);
  const long long top = std::min(y1, y2);
  const long long width = static_cast<long long>(std::max(x1, x2)) - left + 1;
  const long long height = static_cast<long long>(std::max(y1, y2)) - top + 1;
  // A side that does not fit its header word yields an empty block, which PutBlock ignores.
  if (width > kMaxSide || height > kMaxSide) {
    block.clear();
    return;
  }
  const long long group = GroupBytes(width);
  // The zero fill gives pixels off the screen colour 0, since the loops below skip them, and lets
  // setBit only ever set bits.
  block.assign(BlockWords(static_cast<int>(width), static_cast<int>(height)), 0);
  block[0] = static_cast<Word>(width);
  block[1] = static_cast<Word>(height);
  auto setBit = [&](long long index, int bit) {
    auto word = static_cast<std::uint16_t>(block[2 + index / 2]);
    word |= static_cast<std::uint16_t>((0x80 >> bit) << (index % 2 == 0 ? 0 : 8));
    block[2 + index / 2] = static_cast<Word>(word);
  };
  for (long long row = 0; row < height; ++row) {
    const long long y = top + row;
    if (y < 0 || y >= kScreenHeight) continue;
    const long long rowStart = row * 4 * group;
    for (long long col = 0; col < width; ++col) {
      const long long x = left + col;
      if (x < 0 || x >= kScreenWidth) continue;
      const std::uint8_t colour = Pixel(static_cast<int>(x), static_cast<int>(y));
      for (int plane = 0; plane < 4; ++plane) {
        // A row holds all its plane 0 bytes, then planes 1, 2 and 3. In a row 10 wide, column 10
        // does not exist and column 9 in plane 2 is byte 2 * 2 + 1 = 5, bit 1 from the left.
        if (colour & (1 << plane)) setBit(rowStart + plane * group + col / 8, col % 8);
      }
    }
  }
}

void Screen::PutBlock(int x, int y, std::span<const Word> block, PutMode mode) {
  if (block.size() < 2) return;
  const long long width = block[0];
  const long long height = block[1];
  if (width <= 0 || height <= 0) return;
  const long long group = GroupBytes(width);
  // The span may hold fewer words than its header promises, so reads are bounded by this and not
  // by the height.
  const long long dataBytes = static_cast<long long>(block.size() - 2) * 2;

  // Clipping comes first: y = -5 starts at row 5, and 20 rows put at y = 470 end at row 9. A block
  // wholly off the screen leaves an empty range.
  const long long firstRow = std::max(0LL, -static_cast<long long>(y));
  const long long lastRow = std::min(height, kScreenHeight - static_cast<long long>(y)) - 1;
  const long long firstCol = std::max(0LL, -static_cast<long long>(x));
  const long long lastCol = std::min(width, kScreenWidth - static_cast<long long>(x)) - 1;
  bool changed = false;
  for (long long row = firstRow; row <= lastRow; ++row) {
    const long long rowStart = row * 4 * group;
    if (rowStart >= dataBytes) break;
    // With a negative x this lies before the line's first pixel; firstCol brings the index back
    // onto the line.
    const long long lineStart = (y + row) * kScreenWidth + x;
    for (long long col = firstCol; col <= lastCol; ++col) {
      // The plane 3 byte comes last; a pixel without it is not in the block.
      if (rowStart + 3 * group + col / 8 >= dataBytes) break;
      std::uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (ByteAt(block, rowStart + plane * group + col / 8) & (0x80 >> (col % 8))) {
          colour |= static_cast<std::uint8_t>(1 << plane);
        }
      }
      std::uint8_t& pixel = pixels_[lineStart + col];
      switch (mode) {
        case PutMode::Copy: pixel = colour; break;
        case PutMode::And: pixel &= colour; break;
        case PutMode::Or: pixel |= colour; break;
        case PutMode::Xor: pixel ^= colour; break;
      }
      changed = true;
    }
  }
  // The area reported is the whole clipped rectangle, even when the data ran out before its end.
  if (changed)
    Drawn(static_cast<int>(x + firstCol), static_cast<int>(y + firstRow), static_cast<int>(x + lastCol),
          static_cast<int>(y + lastRow));
}

}  // namespace zen
