// Pictures and text of the screen for headless runs: the indexed PNG writer and reader
// and the character dump of the 80 x 30 text cells.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace zen {

using RgbColour = std::array<std::uint8_t, 3>;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, one palette index each
  std::vector<RgbColour> palette;
};

// Writes an 8-bit palette PNG. False (with a reason in `error`) when it cannot.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error);
// Reads a palette PNG of any bit depth; nothing when the file is missing or not one.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path);

// The screen as 640 x 480 indices with the 16 colours of its current palette.
IndexedImage ScreenImage(const Screen& screen);

// One code page 437 character as UTF-8.
std::string Cp437ToUtf8(unsigned char ch);

// 30 lines of 80 characters, each ended by "\n": a cell showing exactly one glyph in one
// colour on colour 0 as that character, an all-0 cell as a blank, anything else as "#".
std::string ScreenText(const Screen& screen);

}  // namespace zen
