// The high score file's records and the rule for a new best result; plain values, no files.
//
// ZENDRILO.HIS holds one 34-byte record per game setting, record n at byte (n - 1) * 34:
// score and time (whole seconds) as little-endian 16-bit values, then the name in 30 bytes
// filled with blanks. Bytes the file doesn't have read as zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

inline constexpr int kHighScoreRecordBytes = 34;
inline constexpr int kHighScoreRecords = 30;
inline constexpr int kHighScoreNameBytes = 30;
inline constexpr int kHighScoreFileBytes = kHighScoreRecordBytes * kHighScoreRecords;
inline constexpr int kHighScoreTimeCap = 5940;  // 99 minutes

struct HighScoreRecord {
  std::int16_t Score = 0;
  std::int16_t Time = 0;
  std::string Name;  // as read: the whole 30-byte field

  // The score the record counts for: a negative score or time reads as no result (0).
  std::int16_t KeptScore() const { return Score < 0 || Time < 0 ? 0 : Score; }
};

// 1 (square, 4 patterns, no holes) .. 30 (hex, 6 patterns, 4 holes).
int HighScoreRecordNumber(int gridType, int patternCount, int holeCount);

// Record `number` of a file's bytes; missing bytes read as zero.
HighScoreRecord ReadRecord(std::string_view file, int number);

// The 34 bytes of a record: the name cut to 30 characters and filled with blanks.
std::string EncodeRecord(std::int16_t score, std::int16_t time, std::string_view name);

// The table with `record` (34 bytes) in place as record `number`, written from the records the
// file's bytes decode to: it grows to that record, every other record that holds a result keeps
// its score, time and name, and one that reads as empty (never written, a score of 0 or below,
// a negative time) is 34 zero bytes. The table has 30 records, so anything after the last one
// is dropped.
std::string WithRecord(std::string_view file, int number, std::string_view record);

// The finished game's time as whole seconds: to the nearest second, a half to the even one;
// 5940 for a time above 99 minutes or below zero.
std::int16_t FinishSeconds(float elapsed);

// A new best: nothing kept yet, a higher score, or the same score in less time.
bool QualifiesForHighScore(std::int16_t recordScore, std::int16_t recordTime, std::int16_t score, std::int16_t seconds);

// mm:ss, each at least two digits.
std::string MinutesSeconds(int seconds);

}  // namespace zen
