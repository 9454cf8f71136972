// Reading, writing and erasing the high score table.
#include "files/high_score.h"

#include <cerrno>
#include <string>

#include "files/high_score_record.h"
#include "state/app.h"
#include "ui/failure_rules.h"

namespace zen {

namespace {

int CurrentRecord(const App& app) {
  const GameState& g = app.game;
  return HighScoreRecordNumber(g.GridType, g.PatternCount, g.HoleCount);
}

// The table as it stands; no file yet is an empty table. 0 or the host's error number.
int ReadTable(const App& app, std::string& bytes) {
  FileRead file = ReadWholeFile(app.files.Host(kHighScorePath), kHighScoreFileLimit);
  if (file.error == ENOENT) file = FileRead{};
  if (!file.ok()) return file.error;
  bytes = std::move(file.bytes);
  return 0;
}

// The table with the working copy as the current settings' record. Run under the table's lock,
// so that the records another copy of the game wrote since this one read the table are kept.
int PutWorkingCopy(const App& app) {
  std::string table;
  if (const int error = ReadTable(app, table)) return error;
  const InterfaceState& ui = app.ui;
  const std::string bytes =
      WithRecord(table, CurrentRecord(app), EncodeRecord(ui.RecordScore, ui.RecordTime, ui.RecordName));
  return app.files.Replace(app.files.Host(kHighScorePath), bytes);
}

}  // namespace

void ReadHighScore(App& app) {
  InterfaceState& ui = app.ui;
  FileStepRule rule(app, FailureReport::Message, "Can't load high score.");
  const auto path = app.files.Host(kHighScorePath);
  int error = app.files.CreateIfMissing(path);
  FileRead file;
  if (error == 0) {
    file = ReadWholeFile(path, kHighScoreFileLimit);
    error = file.error;
  }
  if (error != 0) {
    ui.RecordScore = 0;
    return rule.Fail(error);
  }
  const HighScoreRecord r = ReadRecord(file.bytes, CurrentRecord(app));
  ui.RecordScore = r.Score;
  ui.RecordTime = r.Time;
  ui.RecordName = r.Name;
  if (ui.RecordScore < 0 || ui.RecordTime < 0) ui.RecordScore = 0;
}

void WriteHighScore(App& app) {
  FileStepRule rule(app, FailureReport::BellOnly);
  if (const int error = app.files.Exclusively(kHighScoreLock, [&] { return PutWorkingCopy(app); })) rule.Fail(error);
}

void WriteHighScoreIfBest(App& app) {
  FileStepRule rule(app, FailureReport::BellOnly);
  const int error = app.files.Exclusively(kHighScoreLock, [&] {
    std::string table;
    if (const int read = ReadTable(app, table)) return read;
    // Another copy of the game may have stored a better result since the first look.
    const HighScoreRecord kept = ReadRecord(table, CurrentRecord(app));
    const bool empty = kept.Score < 0 || kept.Time < 0;
    const InterfaceState& ui = app.ui;
    if (!QualifiesForHighScore(empty ? 0 : kept.Score, kept.Time, ui.RecordScore, ui.RecordTime)) return 0;
    return PutWorkingCopy(app);
  });
  if (error != 0) rule.Fail(error);
}

void EraseHighScores(App& app) {
  FileStepRule rule(app, FailureReport::BellOnly);
  app.ui.RecordScore = 0;
  app.ui.RecordTime = 0;
  std::string bytes;
  for (int n = 0; n < kHighScoreRecords; ++n) bytes += EncodeRecord(0, 0, "");
  const int error =
      app.files.Exclusively(kHighScoreLock, [&] { return app.files.Replace(app.files.Host(kHighScorePath), bytes); });
  if (error != 0) rule.Fail(error);
}

}  // namespace zen
