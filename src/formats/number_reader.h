// Reads the game's text files as a stream of numbers separated by blanks, commas or line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zen {

class NumberReader {
 public:
  explicit NumberReader(std::string text) : text_(std::move(text)) {}

  // The next number; empty at the end of the text or when the field is not a number.
  std::optional<double> Next();
  // The next number as a 16-bit integer; empty unless it is whole and in range.
  std::optional<std::int16_t> NextInt16();
  // True when only blanks and line ends are left.
  bool AtEnd();

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace zen
