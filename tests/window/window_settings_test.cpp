// The window's settings file: the scaling and the colours kept and read back, each keeping
// the other, and anything else in its place read as no choice at all.
#include "window/window_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_data_dir.h"

namespace zen {
namespace {

TEST(WindowSettings, TheScalingKeptIsTheOneReadBack) {
  const ScratchDataDir dir;
  const auto file = dir.path / "window.cfg";
  EXPECT_EQ(ReadKeptFit(file), std::nullopt);  // no file yet
  for (const bool fit : {true, false, true}) {
    ASSERT_EQ(KeepFit(file, fit), 0);
    EXPECT_EQ(ReadKeptFit(file), fit);
  }
  // A directory that is not there: the write says it failed.
  EXPECT_NE(KeepFit(dir.path / "gone" / "window.cfg", false), 0);
}

TEST(WindowSettings, EachSettingKeptLeavesTheOther) {
  const ScratchDataDir dir;
  const auto file = dir.path / "window.cfg";
  EXPECT_EQ(ReadKeptColours(file), std::nullopt);
  ASSERT_EQ(KeepColours(file, ColourSet::Safe), 0);
  EXPECT_EQ(ReadKeptColours(file), ColourSet::Safe);
  EXPECT_EQ(ReadKeptFit(file), std::nullopt);
  ASSERT_EQ(KeepFit(file, true), 0);
  EXPECT_EQ(ReadKeptColours(file), ColourSet::Safe);
  ASSERT_EQ(KeepColours(file, ColourSet::Game), 0);
  EXPECT_EQ(ReadKeptFit(file), true);
  EXPECT_EQ(ReadKeptColours(file), ColourSet::Game);
}

TEST(WindowSettings, WhatTheGameDidNotWriteIsNoChoice) {
  const ScratchDataDir dir;
  const auto file = dir.path / "window.cfg";
  struct Case {
    const char* text;
    std::optional<bool> fit;
    std::optional<ColourSet> colours;
  };
  const Case cases[] = {
      {"scaling fit\n", true, std::nullopt},
      {"scaling whole\n", false, std::nullopt},
      {"scaling whole\r\n", false, std::nullopt},
      {"  scaling fit", true, std::nullopt},
      {"colours safe\nscaling whole\n", false, ColourSet::Safe},
      {"scaling fit\r\ncolours game\r\n", true, ColourSet::Game},
      {"", std::nullopt, std::nullopt},
      {"scaling\n", std::nullopt, std::nullopt},
      {"scaling fit\nmore\n", std::nullopt, std::nullopt},
      {"SCALING FIT\n", std::nullopt, std::nullopt},
      {"colours\n", std::nullopt, std::nullopt},
      {"colours grey\nscaling fit\n", std::nullopt, std::nullopt},
      {"colours safe\ncolours game\n", std::nullopt, std::nullopt},
      {"scaling fit\n\ncolours safe\n", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(ReadKeptFit(file), c.fit);
    EXPECT_EQ(ReadKeptColours(file), c.colours);
  }
  // A directory of that name, and a file far too large to be one of ours.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(ReadKeptFit(file), std::nullopt);
  std::filesystem::remove(file);
  std::ofstream(file, std::ios::binary) << "scaling fit" << std::string(100000, ' ');
  EXPECT_EQ(ReadKeptFit(file), std::nullopt);
  EXPECT_EQ(ReadKeptFit({}), std::nullopt);
}

}  // namespace
}  // namespace zen
