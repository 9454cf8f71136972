// The list of saved games that Open shows above its name entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "file_scripts.h"
#include "harness.h"

namespace zen::e2e {
namespace {

// The names shown, read from the list's rows 13..28 (ten columns each, name in columns 2..9).
std::vector<std::string> ListedNames(const RunResult& run, const std::string& textFile) {
  const auto lines = run.TextLines(textFile);
  std::vector<std::string> names;
  for (int row = 13; row <= 28; ++row)
    for (int k = 0; k < 8; ++k) {
      std::string name = Cells(lines[row - 1], 2 + 10 * k, 8);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (!name.empty()) names.push_back(name);
    }
  return names;
}

const std::string kShowList = kOpenMenu + "text list.txt\nstate s.json\n";

TEST(GameList, ShowsTheSavedGamesByNameAboveTheRaisedEntry) {
  RunSetup setup;
  setup.files = {{"data/game1.lgm", "x"}, {"data/B.LGM", "x"},         {"data/SUB.LGM/inside", "x"},
                 {"data/ZZ.lgm", "x"},    {"data/toolong12.lgm", "x"}, {"data/X.TXT", "x"},
                 {"data/A.B.LGM", "x"},   {"data/LGM", "x"},           {"data/Q*.LGM", "x"}};
  const auto run = RunScript(kBegin + kShowList, {"--seed", "3"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.TextLines("list.txt");
  EXPECT_EQ(Cells(lines[10], 5, 10), "Directory:");
  EXPECT_EQ(ListedNames(run, "list.txt"), (std::vector<std::string>{"B", "GAME1", "SUB", "ZZ"}));
  // Short names keep their blanks: every entry takes ten columns.
  EXPECT_EQ(Cells(lines[12], 11, 10), " GAME1    ");
  // The entry is drawn above the list.
  EXPECT_EQ(Cells(lines[2], 25, 10), "Open game:");
}

TEST(GameList, EmptyAndFullLists) {
  const auto none = RunScript(kBegin + kShowList + "shot list.png\n", {"--seed", "3"});
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(Cells(none.TextLines("list.txt")[10], 5, 10), "Directory:");
  EXPECT_TRUE(ListedNames(none, "list.txt").empty());
  const auto shot = none.Shot("list.png");
  EXPECT_EQ(PixelAt(shot, 1, 300), 15);   // the frame's light left edge
  EXPECT_EQ(PixelAt(shot, 638, 300), 8);  // and dark right edge
  EXPECT_EQ(PixelAt(shot, 300, 478), 8);
  EXPECT_EQ(PixelAt(shot, 300, 250), 0);  // the game screen is cleared

  RunSetup many;
  std::vector<std::string> expected;
  for (int i = 0; i < 129; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "G%03d", i);
    many.files.push_back({std::string("data/") + name + ".LGM", "x"});
    if (i < 128) expected.push_back(name);
  }
  const auto full = RunScript(kBegin + kShowList, {"--seed", "3"}, many);
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(ListedNames(full, "list.txt"), expected);
  EXPECT_EQ(Cells(full.TextLines("list.txt")[27], 72, 4), "G127");
}

TEST(GameList, ANameFoundWhateverItsCaseOpensAndIsSavedBackInPlace) {
  // A game saved by the program, copied in under a lower-case name.
  const auto first = RunScript(kBegin + SaveAsScript("game1") + "state s.json\n", {"--seed", "6"});
  ASSERT_EQ(first.status, 0) << first.err;
  RunSetup setup;
  setup.files = {{"data/game1.lgm", first.File("data/GAME1.LGM")}};
  const auto run = RunScript(kBegin + OpenScript("Game1") + "state s.json\n" + kSaveScript, {"--seed", "7"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(JsonField(run, "s.json", "GameFileName"), "\"GAME1.LGM\"");
  EXPECT_EQ(JsonField(run, "s.json", "Deal"), JsonField(first, "s.json", "Deal"));
  EXPECT_TRUE(std::filesystem::exists(run.dir / "data" / "game1.lgm"));
  EXPECT_FALSE(std::filesystem::exists(run.dir / "data" / "GAME1.LGM"));
}

TEST(GameList, AnUnreadableDataDirectoryListsNothingAndTheEntryStaysInPlace) {
  // A file where the data directory should be: nothing can be listed or opened.
  RunSetup setup;
  setup.files = {{"data", "not a directory"}};
  const auto run = RunScript(kBegin + kShowList + "type x\nkey Enter\nwait 0.3\ntext msg.txt\nkey Enter\nwait 0.3\n",
                             {"--seed", "3"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.TextLines("list.txt");
  EXPECT_EQ(Cells(lines[12], 25, 10), "Open game:");  // row 13: the normal place
  EXPECT_NE(Cells(lines[10], 5, 10), "Directory:");
  EXPECT_EQ(MessageShown(run, "msg.txt"), "Can't load file.");
}

}  // namespace
}  // namespace zen::e2e
