// The command line: what it accepts and what it refuses.
#include <gtest/gtest.h>

#include "frame/options.h"

namespace zen {
namespace {

// Gives ParseOptions argument lists without the program's name and checks what comes back: options
// when the whole list is accepted, none when it is refused. The accepted forms are checked value
// by value, the refused ones only for having no options.
TEST(Options, AcceptsTheGameAndHeadlessForms) {
  auto game = ParseOptions({"--data-dir", "/tmp/d", "--scale", "3", "--fullscreen", "--no-mouse", "--seed", "42"});
  ASSERT_TRUE(game.options) << game.error;
  EXPECT_EQ(game.options->dataDir, "/tmp/d");
  EXPECT_EQ(game.options->scale, 3);
  EXPECT_TRUE(game.options->fullscreen);
  EXPECT_TRUE(game.options->noMouse);
  EXPECT_EQ(game.options->seed, 42u);
  EXPECT_FALSE(game.options->headless);
  // With no colours asked for the field stays empty, which differs from asking for either set.
  EXPECT_EQ(game.options->colours, std::nullopt);
  for (const ColourSet set : {ColourSet::Game, ColourSet::Safe}) {
    // The name comes from ColourSetName, so what it gives must parse back to the same set.
    const auto chosen = ParseOptions({"--colours", std::string(ColourSetName(set))});
    ASSERT_TRUE(chosen.options) << chosen.error;
    EXPECT_EQ(chosen.options->colours, set);
  }

  auto headless = ParseOptions({"--headless", "--script", "s.txt", "--time", "23:59:50", "--audio-log", "a.log"});
  ASSERT_TRUE(headless.options) << headless.error;
  EXPECT_EQ(headless.options->script, "s.txt");
  // 23 * 3600 + 59 * 60 + 50 = 86390 seconds since midnight.
  EXPECT_DOUBLE_EQ(headless.options->startTime, 86390.0);
  EXPECT_EQ(headless.options->audioLog, "a.log");
}

TEST(Options, RefusesWhatItDoesNotKnow) {
  // Besides missing and bad values, some combinations are refused: headless and script need each
  // other, a time needs headless, and a scale excludes it.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--scale"},
      {"--scale", "0"},
      {"--scale", "x"},
      {"--seed", "-1"},
      {"--headless"},
      {"--script", "s.txt"},
      {"--headless", "--script", "s", "--time", "24:00:00"},
      {"--time", "12:00:00"},
      {"--data-dir"},
      {"--headless", "--script", "s", "--scale", "2"},
      {"--colours"},
      {"--colours", "Safe"},
      {"--colours", "blind"},
  };
  for (const auto& args : bad) {
    EXPECT_FALSE(ParseOptions(args).options) << args[0];
  }
  EXPECT_FALSE(ParseOptions({"--scale", "fits"}).options);
  EXPECT_FALSE(ParseOptions({"--headless", "--script", "s", "--scale", "fit"}).options);
}

TEST(Options, ShortFormsAndFit) {
  for (const char* help : {"--help", "-h"}) EXPECT_TRUE(ParseOptions({help}).options->help) << help;
  for (const char* version : {"--version", "-v"}) EXPECT_TRUE(ParseOptions({version}).options->version) << version;
  const auto fit = ParseOptions({"--scale", "fit"});
  ASSERT_TRUE(fit.options) << fit.error;
  EXPECT_TRUE(fit.options->fit);
  // Zero can't be typed as a scale, so it never passes for a chosen one.
  EXPECT_EQ(fit.options->scale, 0);
}

}  // namespace
}  // namespace zen
