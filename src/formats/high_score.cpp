// Reading, writing and erasing the high score table.
#include "formats/high_score.h"

#include <cerrno>
#include <functional>
#include <string>

namespace zen {

namespace {

// The table read afresh with record `number` replaced by `record`, when `keep` allows it given
// the record the table holds now; under the table's lock, so that no other copy of the game
// writes between the read and the write.
FileOutcome RewriteRecord(const FileSystem& files, int number, const HighScoreRecord& record,
                          const std::function<bool(const HighScoreRecord&)>& keep) {
  const auto path = files.Host(kHighScorePath);
  const FileSystem::Lock lock(files, path);
  // Nothing has been read or written yet, so giving up here leaves the table alone.
  if (lock.error() != 0) return {FileFailure::Unlocked, lock.error()};
  FileRead file = files.Read(path, kHighScoreFileLimit);
  // No file yet is an empty table; the write creates it.
  if (file.error == ENOENT) file = FileRead{};
  if (!file.ok()) return {FileFailure::Unreadable, file.error};
  // A record that keep turns down ends in an ok outcome with nothing written, so callers can't
  // tell it from a stored one.
  if (!keep(ReadRecord(file.bytes, number))) return {};
  const std::string bytes = WithRecord(file.bytes, number, EncodeRecord(record.Score, record.Time, record.Name));
  if (const int error = files.Replace(path, bytes)) return {FileFailure::Unwritable, error};
  return {};
}

}  // namespace

// Takes no lock, so the record may be out of date by the time a result is stored; StoreBestRecord
// compares again for that reason.
ReadResult<HighScoreRecord> ReadHighScoreRecord(const FileSystem& files, int number) {
  const auto path = files.Host(kHighScorePath);
  if (const int error = files.CreateIfMissing(path)) return {{}, {FileFailure::Unreadable, error}};
  const FileRead file = files.Read(path, kHighScoreFileLimit);
  if (!file.ok()) return {{}, {FileFailure::Unreadable, file.error}};
  return {ReadRecord(file.bytes, number), {}};
}

FileOutcome WriteHighScoreRecord(const FileSystem& files, int number, const HighScoreRecord& record) {
  return RewriteRecord(files, number, record, [](const HighScoreRecord&) { return true; });
}

FileOutcome StoreBestRecord(const FileSystem& files, int number, const HighScoreRecord& result) {
  return RewriteRecord(files, number, result, [&](const HighScoreRecord& now) {
    // The comparison uses the record just read under the lock. KeptScore turns a negative score or
    // time into 0, which any result replaces.
    return QualifiesForHighScore(now.KeptScore(), now.Time, result.Score, result.Time);
  });
}

ReadResult<int> MergeHighScoreTable(const FileSystem& files, std::string_view table) {
  const auto path = files.Host(kHighScorePath);
  // Held until the function returns, so that the comparisons and the single write at the end rest
  // on the same table.
  const FileSystem::Lock lock(files, path);
  if (lock.error() != 0) return {0, {FileFailure::Unlocked, lock.error()}};
  FileRead file = files.Read(path, kHighScoreFileLimit);
  if (file.error == ENOENT) file = FileRead{};
  if (!file.ok()) return {0, {FileFailure::Unreadable, file.error}};
  std::string merged = file.bytes;
  int taken = 0;
  for (int n = 1; n <= kHighScoreRecords; ++n) {
    const HighScoreRecord theirs = ReadRecord(table, n);
    const HighScoreRecord ours = ReadRecord(merged, n);
    // The test for an empty record of theirs can't be dropped: QualifiesForHighScore accepts any
    // result where ours is 0, so two empty records would otherwise count as one taken.
    if (theirs.KeptScore() == 0 || !QualifiesForHighScore(ours.KeptScore(), ours.Time, theirs.Score, theirs.Time)) {
      continue;
    }
    merged = WithRecord(merged, n, EncodeRecord(theirs.Score, theirs.Time, theirs.Name));
    ++taken;
  }
  // With nothing taken the file isn't rewritten, nor created if it was missing.
  if (taken == 0) return {0, {}};
  if (const int error = files.Replace(path, merged)) return {0, {FileFailure::Unwritable, error}};
  return {taken, {}};
}

FileOutcome EraseHighScoreTable(const FileSystem& files) {
  std::string bytes;
  // These records have zero score and time and a blank name, while WithRecord writes empty ones as
  // 34 zero bytes; both forms read as no result.
  for (int n = 0; n < kHighScoreRecords; ++n) bytes += EncodeRecord(0, 0, "");
  const auto path = files.Host(kHighScorePath);
  const FileSystem::Lock lock(files, path);
  if (lock.error() != 0) return {FileFailure::Unlocked, lock.error()};
  // The old bytes are never read, so the erase doesn't depend on what the table held.
  if (const int error = files.Replace(path, bytes)) return {FileFailure::Unwritable, error};
  return {};
}

}  // namespace zen
