// Test helpers: reading a picture file and unpacking its image blocks into pixels.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zen::test {

constexpr int kSlotWords = 258;

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<int> colour;  // row by row
  int At(int x, int y) const { return colour[static_cast<size_t>(y) * width + x]; }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every number of the file, in order; numbers are separated by commas, blanks or line ends.
// A token that is not a plain integer is returned as a value outside the 16-bit range.
inline std::vector<long> ReadNumbers(const std::string& path) {
  std::string text = ReadFile(path);
  for (char& ch : text) {
    if (ch == ',' || ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
  }
  std::istringstream in(text);
  std::vector<long> numbers;
  std::string token;
  while (in >> token) {
    size_t used = 0;
    long value = 1L << 40;
    try {
      value = std::stol(token, &used);
    } catch (...) {
      used = 0;
    }
    numbers.push_back(used == token.size() ? value : 1L << 40);
  }
  return numbers;
}

inline int BlockWords(int width, int height) { return 2 + (height * 4 * ((width + 7) / 8) + 1) / 2; }

// Unpacks the block starting at word `first`: per row four plane groups of ceil(w/8) bytes,
// plane 0 first, leftmost pixel in the top bit, bytes paired into little-endian words.
inline Pixels Unpack(const std::vector<long>& words, size_t first) {
  Pixels pixels;
  pixels.width = static_cast<int>(words.at(first));
  pixels.height = static_cast<int>(words.at(first + 1));
  const int row_bytes = (pixels.width + 7) / 8;
  auto byte_at = [&](size_t index) {
    auto word = static_cast<uint16_t>(words.at(first + 2 + index / 2));
    return index % 2 ? word >> 8 : word & 0xFF;
  };
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      int value = 0;
      for (int plane = 0; plane < 4; ++plane) {
        size_t index = (static_cast<size_t>(y) * 4 + plane) * row_bytes + x / 8;
        if (byte_at(index) & (0x80 >> (x % 8))) value |= 1 << plane;
      }
      pixels.colour.push_back(value);
    }
  }
  return pixels;
}

}  // namespace zen::test
