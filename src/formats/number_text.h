// Numbers as the game's text files write them: a sign position (a blank or "-"), the digits
// and one trailing blank, several on a line in print zones of 14 characters, CR LF at the end.
#pragma once

#include <string>

namespace zen {

std::string FormatInteger(long value);
// A single-precision value to seven significant digits, without trailing zeros and without
// a zero before the point (" .5 ", " 12.25 "), or in exponent form when the fixed form would
// need more than seven digits before the point or after it (" 1.234568E+07 ").
std::string FormatSingle(float value);
// The fields, each from the start of the next zone, then CR LF.
std::string ZonedLine(const std::string* fields, int count);

}  // namespace zen
