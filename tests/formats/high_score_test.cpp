// A new best result stored while other copies of the game share the table: the record is read
// again under the table's lock and written only when the result still beats it.
#include "formats/high_score.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "formats/high_score_record.h"

namespace zen {
namespace {

TEST(StoreBestRecord, WritesOnlyWhatStillBeatsTheRecordAnotherCopyStoredMeanwhile) {
  char name[] = "/tmp/zen-best-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::filesystem::path dir = name;
  const std::filesystem::path table = dir / "ZENDRILO.HIS";
  FileSystem files(dir, dir);
  constexpr int kRecord = 3;  // square, 6 patterns, no holes
  const auto read = [&] {
    std::ifstream in(table, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return ReadRecord(s.str(), kRecord);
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
    EXPECT_TRUE(StoreBestRecord(files, kRecord, {100, 300, "Mine"}).ok()) << c.what;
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
