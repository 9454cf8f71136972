// Number stream reading: a number starts after blanks and line ends and ends at a blank,
// a comma, a line end or the end of the file.
#include "formats/number_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zen {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
}  // namespace

bool NumberReader::AtEnd() {
  while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  return pos_ >= text_.size();
}

std::optional<double> NumberReader::Next() {
  if (AtEnd()) return std::nullopt;
  std::size_t end = pos_;
  while (end < text_.size() && !IsSpace(text_[end]) && text_[end] != ',') ++end;
  std::string field = text_.substr(pos_, end - pos_);
  pos_ = end;
  // A comma closes the field it follows.
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  if (field.empty()) return std::nullopt;
  char* stop = nullptr;
  errno = 0;
  const double value = std::strtod(field.c_str(), &stop);
  if (stop != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int16_t> NumberReader::NextInt16() {
  const auto v = Next();
  if (!v) return std::nullopt;
  if (*v != std::floor(*v) || *v < std::numeric_limits<std::int16_t>::min() ||
      *v > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*v);
}

}  // namespace zen
