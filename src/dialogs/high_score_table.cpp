// The high score table read and written for the game in progress, and its failures told.
#include "dialogs/high_score_table.h"

#include "formats/high_score.h"
#include "formats/high_score_record.h"
#include "state/app.h"
#include "ui/failure_rules.h"

namespace zen {

namespace {

int CurrentRecord(const App& app) {
  const GameState& g = app.game;
  return HighScoreRecordNumber(StoredNumber(g.GridType), g.PatternCount, g.HoleCount);
}

HighScoreRecord WorkingCopy(const InterfaceState& ui) { return {ui.RecordScore, ui.RecordTime, ui.RecordName}; }

// A write of the table only rings the bell when it fails.
void RingOnFailure(App& app, const FileOutcome& outcome) {
  if (!outcome.ok()) app.platform.Bell();
}

}  // namespace

void ReadHighScore(App& app) {
  InterfaceState& ui = app.ui;
  const ReadResult<HighScoreRecord> read = ReadHighScoreRecord(app.files, CurrentRecord(app));
  if (!read.ok()) {
    // The next finished game counts as a new best; the time is left as it was.
    ui.RecordScore = 0;
    ShowFailureMessage(app, "Can't load high score.");
    return;
  }
  ui.RecordScore = read.value.KeptScore();
  ui.RecordTime = read.value.Time;
  ui.RecordName = read.value.Name;
}

void WriteHighScore(App& app) {
  RingOnFailure(app, WriteHighScoreRecord(app.files, CurrentRecord(app), WorkingCopy(app.ui)));
}

void StoreBestResult(App& app) {
  RingOnFailure(app, StoreBestRecord(app.files, CurrentRecord(app), WorkingCopy(app.ui)));
}

void EraseHighScores(App& app) {
  app.ui.RecordScore = 0;
  app.ui.RecordTime = 0;
  RingOnFailure(app, EraseHighScoreTable(app.files));
}

}  // namespace zen
