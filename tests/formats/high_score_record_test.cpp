// The high score records as bytes, the record of each setting, the finishing time and the
// rule for a new best result.
#include "formats/high_score_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace zen {
namespace {

// Checks the high score table as plain byte strings, without touching a file. A setting gives a
// record number, EncodeRecord makes the 34 bytes of a record, WithRecord puts them in their place
// among the table's bytes and ReadRecord takes them out again. The later tests cover the finishing
// time, which is rounded and capped before it is compared, the comparison with the standing
// record, and the text shown for a time.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(HighScoreRecord, EverySettingHasItsOwnRecordFromOneToThirty) {
  struct Case {
    int grid, patterns, holes, record;
  };
  // The numbers fit 1 + 6 * holes + 3 * grid + (patterns - 4). Grid 0 with 5 patterns and 2 holes
  // gives 1 + 12 + 0 + 1 = 14, and the last setting gives 1 + 24 + 3 + 2 = 30.
  for (const Case& c :
       {Case{0, 4, 0, 1}, Case{0, 6, 0, 3}, Case{1, 4, 0, 4}, Case{1, 6, 0, 6}, Case{0, 5, 2, 14}, Case{1, 6, 4, 30}}) {
    EXPECT_EQ(HighScoreRecordNumber(c.grid, c.patterns, c.holes), c.record)
        << c.grid << " " << c.patterns << " " << c.holes;
  }
  std::set<int> seen;
  for (int grid = 0; grid <= 1; ++grid)
    for (int patterns = 4; patterns <= 6; ++patterns)
      for (int holes = 0; holes <= 4; ++holes) seen.insert(HighScoreRecordNumber(grid, patterns, holes));
  // The loops make 2 * 3 * 5 = 30 settings. Thirty different numbers with 1 as the lowest and 30
  // as the highest leave no gap and no setting sharing a record.
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 30);
}

TEST(HighScoreRecord, IsLittleEndianWithTheNameFilledWithBlanks) {
  const std::string ann = EncodeRecord(1234, 5940, "Ann");
  // 1234 is 0x04D2 and 5940 is 0x1734, each stored low byte first. Two bytes of score, two of time
  // and 30 of name make the 34 bytes of a record.
  EXPECT_EQ(ann, Bytes({0xD2, 0x04, 0x34, 0x17}) + "Ann" + std::string(27, ' '));
  // A negative score is stored in two's complement: -2 is 0xFFFE, so FE comes first and then FF.
  EXPECT_EQ(EncodeRecord(-2, 0, ""), Bytes({0xFE, 0xFF, 0, 0}) + std::string(30, ' '));
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  EXPECT_EQ(EncodeRecord(1, 1, thirty).substr(4), thirty);
  EXPECT_EQ(EncodeRecord(1, 1, thirty + "efg").substr(4), thirty);
  for (const std::string& r : {ann, EncodeRecord(0, 0, thirty + "x")}) EXPECT_EQ(r.size(), 34u);
}

TEST(HighScoreRecord, ReadsWhatWasWrittenAndZerosBeyondTheFile) {
  // Record n starts at byte (n - 1) * 34, so Mo is record 2 at byte 34, Neg is record 3 at byte
  // 68, and record 4 would start just past the end.
  const std::string file = std::string(34, '\0') + EncodeRecord(812, 301, "Mo") + EncodeRecord(-5, 20, "Neg");
  const HighScoreRecord second = ReadRecord(file, 2);
  EXPECT_EQ(second.Score, 812);
  EXPECT_EQ(second.Time, 301);
  EXPECT_EQ(second.Name, "Mo" + std::string(28, ' '));
  EXPECT_EQ(ReadRecord(file, 3).Score, -5);

  // An empty record has a name of 30 zero bytes, not the blanks that EncodeRecord fills with,
  // whether the record is stored as zeros or lies beyond the file.
  for (const HighScoreRecord& empty :
       {ReadRecord(file, 1), ReadRecord(file, 4), ReadRecord(file, 30), ReadRecord("", 1)}) {
    EXPECT_EQ(empty.Score, 0);
    EXPECT_EQ(empty.Time, 0);
    EXPECT_EQ(empty.Name, std::string(30, '\0'));
  }
  // A file that ends inside a record: what is there, then zeros.
  const HighScoreRecord cut = ReadRecord(file.substr(0, 34 + 5), 2);
  // The five bytes left of record 2 are the score, the time and the M of the name.
  EXPECT_EQ(cut.Score, 812);
  EXPECT_EQ(cut.Name, std::string("M") + std::string(29, '\0'));
}

TEST(HighScoreRecord, WritingOneRecordLeavesTheBytesAWriteInPlaceWould) {
  const std::string first = EncodeRecord(700, 100, "First");
  const std::string third = EncodeRecord(650, 90, "Third");
  const std::string fifth = EncodeRecord(900, 400, "Fifth");

  // A shorter file grows to the record written; the gap reads as zero bytes.
  const std::string grown = WithRecord(first, 5, fifth);
  // Record 5 starts at byte 136 and the file has 34 bytes, so records 2 to 4 are filled with 102
  // zero bytes.
  EXPECT_EQ(grown, first + std::string(3 * 34, '\0') + fifth);

  // A longer file keeps its size and every other record.
  const std::string replaced = WithRecord(grown, 3, third);
  EXPECT_EQ(replaced, first + std::string(34, '\0') + third + std::string(34, '\0') + fifth);

  // A torn last record is completed by the write; nothing past record 30 survives.
  EXPECT_EQ(WithRecord(first.substr(0, 10), 1, third), third);
  // Thirty-one records are 1054 bytes, cut to 30 * 34 = 1020. The records of x bytes are kept
  // because they read as a score and a time of 0x7878, which is 30840 and above zero.
  const std::string full(31 * 34, 'x');
  const std::string last = WithRecord(full, 30, first);
  EXPECT_EQ(last.size(), 1020u);
  EXPECT_EQ(last.substr(29 * 34), first);
  EXPECT_EQ(last.substr(0, 29 * 34), std::string(29 * 34, 'x'));

  // A record that reads as empty goes back empty: bytes the table doesn't mean stay behind.
  const std::string meaningless = EncodeRecord(0, 5, "junk") + EncodeRecord(-3, 10, "neg") + EncodeRecord(5, -1, "t");
  // Each of the three records is blanked for a different reason: a score of 0, a negative score
  // and a negative time. The valid fourth record stays as it is.
  EXPECT_EQ(WithRecord(meaningless + first, 5, third), std::string(3 * 34, '\0') + first + third);
}

TEST(HighScoreRecord, FinishingTimeRoundsHalfToEvenAndIsCappedAt99Minutes) {
  struct Case {
    float elapsed;
    int seconds;
  };
  // A tie goes to the even second, so 1.5 and 2.5 both give 2. The cap is 99 * 60 = 5940. A
  // negative time or NAN gives the cap too, and even -0.1 must not round to 0: less time wins
  // between equal scores, so a bad reading has to count as the slowest.
  for (const Case& c :
       {Case{0.0f, 0}, Case{0.4f, 0}, Case{0.5f, 0}, Case{0.75f, 1}, Case{1.5f, 2}, Case{2.5f, 2}, Case{2.51f, 3},
        Case{59.7f, 60}, Case{5938.5f, 5938}, Case{5939.5f, 5940}, Case{5940.0f, 5940}, Case{5940.5f, 5940},
        Case{86000.0f, 5940}, Case{-0.1f, 5940}, Case{-3000.0f, 5940}, Case{NAN, 5940}}) {
    EXPECT_EQ(FinishSeconds(c.elapsed), c.seconds) << c.elapsed;
  }
}

TEST(HighScoreRecord, ANewBestNeedsAHigherScoreOrTheSameInLessTime) {
  struct Case {
    int recordScore, recordTime, score, seconds;
    bool qualifies;
  };
  // A standing score of 0 counts as no record, so a 0 in 5940 seconds beats a 0 in 10. Otherwise
  // time matters only between equal scores, and an exact tie leaves the old record standing.
  for (const Case& c : {Case{0, 0, 520, 300, true}, Case{0, 10, 0, 5940, true}, Case{600, 100, 601, 5940, true},
                        Case{600, 100, 599, 1, false}, Case{600, 100, 600, 99, true}, Case{600, 100, 600, 100, false},
                        Case{600, 100, 600, 101, false}}) {
    EXPECT_EQ(QualifiesForHighScore(static_cast<std::int16_t>(c.recordScore), static_cast<std::int16_t>(c.recordTime),
                                    static_cast<std::int16_t>(c.score), static_cast<std::int16_t>(c.seconds)),
              c.qualifies)
        << c.recordScore << "/" << c.recordTime << " against " << c.score << "/" << c.seconds;
  }
}

TEST(HighScoreRecord, TimesShowAsMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // Minutes are never turned into hours and may need a third digit: 6005 is 100 * 60 + 5.
  for (const Case& c :
       {Case{0, "00:00"}, Case{65, "01:05"}, Case{599, "09:59"}, Case{5940, "99:00"}, Case{6005, "100:05"}}) {
    EXPECT_EQ(MinutesSeconds(c.seconds), c.shown);
  }
}

}  // namespace
}  // namespace zen
