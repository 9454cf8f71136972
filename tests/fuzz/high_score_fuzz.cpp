// Fuzzes the high score record reader and writer. Their promise: every record of any file
// reads as a score, a time and a 30-byte name that encode back to the record's bytes (zeros
// where the file has none), and writing one record leaves every other record that holds a
// result as it read, and every one that reads as empty all zeros.
#include <algorithm>
#include <string>

#include "formats/high_score_record.h"
#include "fuzz_check.h"

namespace {

using namespace zen;

std::string RecordBytes(const std::string& file, int number) {
  std::string bytes(kHighScoreRecordBytes, '\0');
  const std::size_t start = static_cast<std::size_t>(number - 1) * kHighScoreRecordBytes;
  if (start < file.size()) {
    const std::size_t present = std::min<std::size_t>(file.size() - start, bytes.size());
    bytes.replace(0, present, file, start, present);
  }
  return bytes;
}

bool Same(const HighScoreRecord& a, const HighScoreRecord& b) {
  return a.Score == b.Score && a.Time == b.Time && a.Name == b.Name;
}

}  // namespace

bool zen::fuzz::CheckInput(const std::string& file) {
  for (int n = 1; n <= kHighScoreRecords; ++n) {
    const HighScoreRecord r = ReadRecord(file, n);
    FUZZ_CHECK(r.Name.size() == static_cast<std::size_t>(kHighScoreNameBytes));
    FUZZ_CHECK(EncodeRecord(r.Score, r.Time, r.Name) == RecordBytes(file, n));
    if (r.Time >= 0) {
      const std::string shown = MinutesSeconds(r.Time);
      FUZZ_CHECK(shown.size() >= 5 && shown[shown.size() - 3] == ':');
    }
  }
  // One record written, picked by the input's length, with a name of the input's bytes.
  const int target = static_cast<int>(file.size() % kHighScoreRecords) + 1;
  const std::string name = file.substr(0, std::min<std::size_t>(file.size(), 40));
  const std::string written = WithRecord(file, target, EncodeRecord(-7, 5940, name));
  FUZZ_CHECK(written.size() <= static_cast<std::size_t>(kHighScoreFileBytes));
  FUZZ_CHECK(written.size() >= static_cast<std::size_t>(target * kHighScoreRecordBytes));
  for (int n = 1; n <= kHighScoreRecords; ++n) {
    if (n == target) {
      const HighScoreRecord r = ReadRecord(written, n);
      FUZZ_CHECK(r.Score == -7 && r.Time == 5940);
      const std::size_t kept = std::min<std::size_t>(name.size(), kHighScoreNameBytes);
      FUZZ_CHECK(r.Name.compare(0, kept, name, 0, kept) == 0);
      FUZZ_CHECK(r.Name.find_first_not_of(' ', kept) == std::string::npos);
    } else {
      const HighScoreRecord before = ReadRecord(file, n);
      const bool result = before.Score > 0 && before.Time >= 0;
      FUZZ_CHECK(Same(ReadRecord(written, n), result ? before : ReadRecord("", n)));
    }
  }
  return true;
}
