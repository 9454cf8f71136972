// Reading, writing and erasing the high score table.
#include "formats/high_score.h"

#include <cerrno>
#include <functional>
#include <string>

#include "formats/high_score_record.h"
#include "state/app.h"
#include "ui/failure_rules.h"

namespace zen {

namespace {

int CurrentRecord(const App& app) {
  const GameState& g = app.game;
  return HighScoreRecordNumber(g.GridType, g.PatternCount, g.HoleCount);
}

// The table read afresh with the record of the current settings replaced by the working
// copy, when `keep` allows it given the record the table holds now; under the table's lock,
// so that no other copy of the game writes between the read and the write.
void RewriteRecord(App& app, const std::function<bool(const HighScoreRecord&)>& keep) {
  const InterfaceState& ui = app.ui;
  FileStepRule rule(app, FailureReport::BellOnly);
  const auto path = app.files.Host(kHighScorePath);
  const FileSystem::Lock lock(app.files, path);
  if (lock.error() != 0) return rule.Fail(lock.error());
  FileRead file = app.files.Read(path, kHighScoreFileLimit);
  // No file yet is an empty table; the write creates it.
  if (file.error == ENOENT) file = FileRead{};
  if (!file.ok()) return rule.Fail(file.error);
  if (!keep(ReadRecord(file.bytes, CurrentRecord(app)))) return;
  const std::string bytes =
      WithRecord(file.bytes, CurrentRecord(app), EncodeRecord(ui.RecordScore, ui.RecordTime, ui.RecordName));
  if (const int error = app.files.Replace(path, bytes)) return rule.Fail(error);
}

}  // namespace

void ReadHighScore(App& app) {
  InterfaceState& ui = app.ui;
  FileStepRule rule(app, FailureReport::Message, "Can't load high score.");
  const auto path = app.files.Host(kHighScorePath);
  int error = app.files.CreateIfMissing(path);
  FileRead file;
  if (error == 0) {
    file = app.files.Read(path, kHighScoreFileLimit);
    error = file.error;
  }
  if (error != 0) {
    ui.RecordScore = 0;
    return rule.Fail(error);
  }
  const HighScoreRecord r = ReadRecord(file.bytes, CurrentRecord(app));
  ui.RecordScore = r.KeptScore();
  ui.RecordTime = r.Time;
  ui.RecordName = r.Name;
}

void WriteHighScore(App& app) {
  RewriteRecord(app, [](const HighScoreRecord&) { return true; });
}

void StoreBestResult(App& app) {
  const InterfaceState& ui = app.ui;
  RewriteRecord(app, [&](const HighScoreRecord& now) {
    return QualifiesForHighScore(now.KeptScore(), now.Time, ui.RecordScore, ui.RecordTime);
  });
}

void EraseHighScores(App& app) {
  FileStepRule rule(app, FailureReport::BellOnly);
  app.ui.RecordScore = 0;
  app.ui.RecordTime = 0;
  std::string bytes;
  for (int n = 0; n < kHighScoreRecords; ++n) bytes += EncodeRecord(0, 0, "");
  const auto path = app.files.Host(kHighScorePath);
  const FileSystem::Lock lock(app.files, path);
  if (lock.error() != 0) return rule.Fail(lock.error());
  if (const int error = app.files.Replace(path, bytes)) return rule.Fail(error);
}

}  // namespace zen
