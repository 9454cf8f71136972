// The number form of the game's text files.
#include "formats/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zen {

namespace {
// Turns numbers into text fields and joins fields into lines. Both number formatters put a blank
// or a minus sign in front and one blank behind, and ZonedLine lines fields up in columns 14
// characters wide and closes the line with CR LF.
constexpr std::size_t kZoneWidth = 14;
}  // namespace

std::string FormatInteger(long value) {
  std::string out(1, value < 0 ? '-' : ' ');
  out += std::to_string(value < 0 ? -value : value);
  out += ' ';
  return out;
}

std::string FormatSingle(float value) {
  if (value == 0 || !std::isfinite(value)) return " 0 ";
  // Seven significant digits: d.dddddde±x.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(value)));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 6);
  // For 12.5 the buffer holds 1.250000e+01: the digits sit at 0 and 2 to 7, the exponent with its
  // sign from 9 on.
  const int exponent = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  std::string body;
  if (exponent >= 0 && exponent <= 6) {
    // Whole digits, zeros up to the point, then the rest after it.
    const int whole = exponent + 1;
    body = digits.substr(0, static_cast<std::size_t>(std::min(whole, count)));
    if (count < whole) body.append(static_cast<std::size_t>(whole - count), '0');
    // 12.5 has digits 125 and exponent 1, so two whole digits come first and the rest follows the
    // point.
    if (count > whole) {
      body += '.';
      body += digits.substr(static_cast<std::size_t>(whole));
    }
  } else if (exponent < 0 && -exponent - 1 + count <= 7) {
    // 0.025 has digits 25 and exponent -2, giving .025 with no zero before the point. If the zeros
    // and digits after the point exceed 7 places, the E form is used: 0.000123456 becomes
    // 1.23456E-04.
    body = '.';
    body.append(static_cast<std::size_t>(-exponent - 1), '0');
    body += digits;
  } else {
    body = digits.substr(0, 1);
    if (count > 1) {
      body += '.';
      body += digits.substr(1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    body += e;
  }
  std::string out(1, value < 0 ? '-' : ' ');
  out += body;
  out += ' ';
  return out;
}

std::string ZonedLine(const std::string* fields, int count) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    // The outer remainder makes the padding 0, not 14, when the line already ends on a zone
    // boundary. A 5-character field gets 9 blanks, and a 16-character one runs on to column 28.
    if (i > 0) line.append((kZoneWidth - line.size() % kZoneWidth) % kZoneWidth, ' ');
    line += fields[i];
  }
  return line + "\r\n";
}

}  // namespace zen
