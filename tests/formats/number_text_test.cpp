// The number form of the game's text files: integers, single-precision times and zones.
#include "formats/number_text.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(NumberText, SinglesHaveSevenSignificantDigitsAndNoSpareZeros) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0 "},
      {0.5f, " .5 "},
      {0.1f, " .1 "},
      {12.25f, " 12.25 "},
      {-2.5f, "-2.5 "},
      {100.0f, " 100 "},
      {1.0f / 3, " .3333333 "},
      {86399.5f, " 86399.5 "},
      {1234567.0f, " 1234567 "},
      {1234567.5f, " 1234568 "},
      {12345678.0f, " 1.234568E+07 "},
      {100000000.0f, " 1E+08 "},
      {0.0000001f, " .0000001 "},
      {0.00000001f, " 1E-08 "},
      {0.000000123f, " 1.23E-07 "},
      {-12345678.0f, "-1.234568E+07 "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
}

TEST(NumberText, IntegersAndZones) {
  EXPECT_EQ(FormatInteger(0), " 0 ");
  EXPECT_EQ(FormatInteger(138), " 138 ");
  EXPECT_EQ(FormatInteger(-1), "-1 ");
  EXPECT_EQ(FormatInteger(-32768), "-32768 ");
  const std::string three[3] = {" 1 ", " 1.234568E+07 ", "-1 "};
  // A field of exactly 14 characters ends at a zone's edge: the next starts right after it.
  EXPECT_EQ(ZonedLine(three, 3), " 1 " + std::string(11, ' ') + " 1.234568E+07 " + "-1 \r\n");
  EXPECT_EQ(ZonedLine(three, 1), " 1 \r\n");
}

}  // namespace
}  // namespace zen
