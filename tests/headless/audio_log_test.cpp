// The lines of the sound log.
#include "headless/audio_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zen {
namespace {

// Frequencies are rounded to two decimals and lose trailing zeros, so 261.6256 becomes 261.63 and
// 100.004 becomes 100. Durations keep six significant digits: 2 / 18.2 gives 0.10989, and 1234567
// switches to an exponent.
TEST(AudioLogLines, FormatFrequencyAndDuration) {
  const struct {
    double hertz;
    double seconds;
    const char* line;
  } cases[] = {
      {130, 2 / 18.2, "tone 130 0.10989"},  {38, 0.1 / 18.2, "tone 38 0.00549451"},   {37.5, 1, "tone 37.5 1"},
      {261.6256, 0.5, "tone 261.63 0.5"},   {100.004, 0.25, "tone 100 0.25"},         {0.5, 2, "tone 0.5 2"},
      {1000, 123456.0, "tone 1000 123456"}, {440, 1234567.0, "tone 440 1.23457e+06"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToneLine(c.hertz, c.seconds), c.line);
}

TEST(AudioLogLines, MusicLogsSoundingNotesAtWholeHertz) {
  std::ostringstream out;
  AudioLog log(&out);
  log.Tone(160, 0.5);
  log.Bell();
  // Only a note's second value is logged as its duration. The entry at 0 hertz is a rest and
  // leaves no line, and 261.5 rounds up to 262.
  log.Music({{523.2511, 0.21875, 0.03125}, {0, 0, 0.125}, {783.9909, 0.4375, 0.0625}, {261.5, 0.1, 0}});
  EXPECT_EQ(out.str(), "tone 160 0.5\nbell\ntone 523 0.21875\ntone 784 0.4375\ntone 262 0.1\n");

  AudioLog silent;  // no stream: nothing to write, nothing to fail
  silent.Tone(100, 1);
  silent.Bell();
}

}  // namespace
}  // namespace zen
