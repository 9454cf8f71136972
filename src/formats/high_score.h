// The high score table ZENDRILO.HIS: one best result for each of the 30 game settings.
#pragma once

#include <cstddef>

#include "fileio/files.h"
#include "formats/file_outcome.h"
#include "formats/high_score_record.h"

namespace zen {

inline constexpr const char* kHighScorePath = "C:\\MORVANTA\\Zendrilo\\ZENDRILO.HIS";
// The largest table read; only its first 30 records count.
inline constexpr std::size_t kHighScoreFileLimit = 64 * 1024;

// Record `number` (HighScoreRecordNumber) of the table. The file is made, empty, when there is
// none; Unreadable when it can't be made or read.
ReadResult<HighScoreRecord> ReadHighScoreRecord(const FileSystem& files, int number);
// Writes `record` as record `number`. The whole table is rewritten in one step, so a failure
// leaves it as it was. The table is read again and written under the table's lock, so that the
// records another copy of the game stored meanwhile stay.
FileOutcome WriteHighScoreRecord(const FileSystem& files, int number, const HighScoreRecord& record);
// Writes a finished game's result as record `number` only when it still beats the record the
// table holds at that moment: another copy of the game may have stored a better one since the
// record was read. A result kept out that way is no failure.
FileOutcome StoreBestRecord(const FileSystem& files, int number, const HighScoreRecord& result);
// Takes each record of `table` (the bytes of another table file) that beats the record this
// table keeps for its setting, under the table's lock, in one write: the number taken. An
// empty record never beats one, so an empty table changes nothing.
ReadResult<int> MergeHighScoreTable(const FileSystem& files, std::string_view table);
// All 30 records empty, under the table's lock; a failure changes nothing.
FileOutcome EraseHighScoreTable(const FileSystem& files);

}  // namespace zen
