// A new best result stored while other copies of the game share the table: the record is read
// again under the table's lock and written only when the result still beats it.
#include "formats/high_score.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "formats/high_score_record.h"
#include "support/fake_platform.h"

namespace zen {
namespace {

TEST(StoreBestResult, WritesOnlyWhatStillBeatsTheRecordAnotherCopyStoredMeanwhile) {
  char name[] = "/tmp/zen-best-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::filesystem::path dir = name;
  const std::filesystem::path table = dir / "ZENDRILO.HIS";
  test::FakePlatform platform;
  FileSystem files(dir, dir);
  Random random{1};
  GameState game;  // square, 6 patterns, no holes: record 3
  game.GridType = 0;
  game.PatternCount = 6;
  game.HoleCount = 0;
  Preferences prefs;
  InterfaceState ui;
  App app{platform, platform.screen(), files, random, game, prefs, ui};
  const auto read = [&] {
    std::ifstream in(table, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return ReadRecord(s.str(), 3);
  };

  struct Case {
    const char* what;
    std::int16_t otherScore, otherTime;  // what the other copy stored while the name was typed
    bool mineStored;
  } cases[] = {
      {"nothing stored meanwhile", 0, 0, true},
      {"a lower score", 90, 50, true},
      {"the same score in more time", 100, 400, true},
      {"the same score in less time", 100, 200, false},
      {"a higher score", 110, 900, false},
      {"a record that reads as empty", -5, 10, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(table);
    bool lockHeld = false, readUnderLock = false;
    files.SetLockHook([&](const std::filesystem::path& path, bool hold) {
      EXPECT_EQ(path.filename(), "ZENDRILO.HIS");
      lockHeld = hold;
    });
    // The other copy's table comes in at the first look at the file.
    files.SetRefreshHook([&] {
      readUnderLock = lockHeld;
      if (c.otherScore == 0 || std::filesystem::exists(table)) return;
      std::ofstream(table, std::ios::binary)
          << std::string(2 * 34, '\0') + EncodeRecord(c.otherScore, c.otherTime, "Other");
    });
    ui.RecordScore = 100;
    ui.RecordTime = 300;
    ui.RecordName = "Mine";
    StoreBestResult(app);
    EXPECT_TRUE(readUnderLock) << c.what;
    EXPECT_FALSE(lockHeld) << c.what;
    const HighScoreRecord now = read();
    if (c.mineStored) {
      EXPECT_EQ(now.Score, 100) << c.what;
      EXPECT_EQ(now.Time, 300) << c.what;
      EXPECT_EQ(now.Name.substr(0, 4), "Mine") << c.what;
    } else {
      EXPECT_EQ(now.Score, c.otherScore) << c.what;
      EXPECT_EQ(now.Name.substr(0, 5), "Other") << c.what;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zen
