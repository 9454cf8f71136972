// Bytes of the high score records, the rounding of the finishing time and the best-result rule.
#include "formats/high_score_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zen {

namespace {

// Converts high score records to and from their bytes, numbers them by game setting and ranks
// results. ReadRecord and EncodeRecord handle one record, and WithRecord uses ReadRecord and
// EncodeRecord to rebuild a whole table around a replaced one. Record numbers count from 1 and
// nothing here checks them against the table's size.
std::int16_t Int16At(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void PutInt16(std::string& bytes, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  bytes += static_cast<char>(u & 0xff);
  bytes += static_cast<char>(u >> 8);
}

}  // namespace

int HighScoreRecordNumber(int gridType, int patternCount, int holeCount) {
  // Patterns vary fastest, then grid type, then holes: grid type 1 with 5 patterns and 2 holes
  // gives 12 + 3 + 5 - 3 = 17.
  return 6 * holeCount + 3 * gridType + patternCount - 3;
}

HighScoreRecord ReadRecord(std::string_view file, int number) {
  // Starting from zeros lets a record that the file cuts short, or lacks altogether, be decoded
  // without reading past the end.
  std::string bytes(kHighScoreRecordBytes, '\0');
  const std::size_t start = static_cast<std::size_t>(number - 1) * kHighScoreRecordBytes;
  if (start < file.size()) {
    const std::string_view present = file.substr(start, kHighScoreRecordBytes);
    bytes.replace(0, present.size(), present);
  }
  HighScoreRecord r;
  r.Score = Int16At(bytes, 0);
  r.Time = Int16At(bytes, 2);
  r.Name = bytes.substr(4);
  return r;
}

std::string EncodeRecord(std::int16_t score, std::int16_t time, std::string_view name) {
  std::string bytes;
  PutInt16(bytes, score);
  PutInt16(bytes, time);
  std::string field(name.substr(0, kHighScoreNameBytes));
  field.resize(kHighScoreNameBytes, ' ');
  return bytes + field;
}

std::string WithRecord(std::string_view file, int number, std::string_view record) {
  // Rounds up so that a partly present last record is kept: 35 bytes count as 2 records.
  const std::size_t present =
      std::min<std::size_t>(kHighScoreRecords, (file.size() + kHighScoreRecordBytes - 1) / kHighScoreRecordBytes);
  // Writing record 3 into an empty file gives 3 records, the first two all zero bytes.
  const std::size_t records = std::max<std::size_t>(present, static_cast<std::size_t>(number));
  std::string out;
  for (std::size_t n = 1; n <= records; ++n) {
    if (n == static_cast<std::size_t>(number)) {
      out += record;
      continue;
    }
    // Only what the table means is written back: a result, or an empty record.
    const HighScoreRecord r = ReadRecord(file, static_cast<int>(n));
    out +=
        r.Score > 0 && r.Time >= 0 ? EncodeRecord(r.Score, r.Time, r.Name) : std::string(kHighScoreRecordBytes, '\0');
  }
  return out;
}

std::int16_t FinishSeconds(float elapsed) {
  // Written so that a NaN takes the cap as well.
  if (!(elapsed >= 0.0f && elapsed <= static_cast<float>(kHighScoreTimeCap))) return kHighScoreTimeCap;
  const float whole = std::floor(elapsed);
  const float part = elapsed - whole;
  auto seconds = static_cast<std::int16_t>(whole);
  // 12.5 stays 12 and 13.5 becomes 14. The check above keeps the result from passing 5940.
  if (part > 0.5f || (part == 0.5f && seconds % 2 == 1)) ++seconds;
  return seconds;
}

bool QualifiesForHighScore(std::int16_t recordScore, std::int16_t recordTime, std::int16_t score,
                           std::int16_t seconds) {
  // An equal score in equal time doesn't qualify, so the earlier result stays. recordTime counts
  // only when the scores are equal.
  return recordScore == 0 || score > recordScore || (score == recordScore && seconds < recordTime);
}

std::string MinutesSeconds(int seconds) {
  char buf[16];
  // Minutes aren't carried into hours: 5940 seconds give 99:00.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

}  // namespace zen
