// The window's settings file: the scaling kept and read back, and anything else in its
// place read as no choice at all.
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

TEST(WindowSettings, WhatTheGameDidNotWriteIsNoChoice) {
  const ScratchDataDir dir;
  const auto file = dir.path / "window.cfg";
  struct Case {
    const char* text;
    std::optional<bool> fit;
  };
  const Case cases[] = {
      {"scaling fit\n", true},
      {"scaling whole\n", false},
      {"scaling whole\r\n", false},
      {"  scaling fit", true},
      {"", std::nullopt},
      {"scaling\n", std::nullopt},
      {"scaling fit\nmore\n", std::nullopt},
      {"SCALING FIT\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(ReadKeptFit(file), c.fit);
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
