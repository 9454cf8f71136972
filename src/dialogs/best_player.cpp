// CheckBestPlayer: a finished game's result against the record, and the best player's name.
#include "dialogs/best_player.h"

#include "files/high_score.h"
#include "files/high_score_record.h"
#include "state/app.h"
#include "ui/text_entry.h"

namespace zen {

void CheckBestPlayer(App& app) {
  InterfaceState& ui = app.ui;
  ReadHighScore(app);
  const float elapsed = ui.ShownTime - app.game.StartTime;
  const std::int16_t seconds = FinishSeconds(elapsed);
  if (!QualifiesForHighScore(ui.RecordScore, ui.RecordTime, app.game.Score, seconds)) return;

  ui.RecordName = AskTextOverScreen(app, "You're the best player. Name:");

  ui.RecordScore = app.game.Score;
  ui.RecordTime = seconds;
  // A cancelled entry stores nothing.
  if (!ui.RecordName.empty()) WriteHighScoreIfBest(app);
}

}  // namespace zen
