// CheckBestPlayer: a finished game's result against the record, and the best player's name.
#include "dialogs/best_player.h"

#include "dialogs/high_score_table.h"
#include "formats/high_score_record.h"
#include "state/app.h"
#include "ui/text_entry.h"

namespace zen {

void CheckBestPlayer(App& app) {
  InterfaceState& ui = app.ui;
  ReadHighScore(app);
  const float elapsed = ui.ShownTime - app.game.StartTime;
  const std::int16_t seconds = FinishSeconds(elapsed);
  if (!QualifiesForHighScore(ui.RecordScore, ui.RecordTime, app.game.Score, seconds)) return;

  ui.RecordName = AskTextOverScreen(app, "You're the best player. Name:", EntryOnClose::KeepTyped);

  ui.RecordScore = app.game.Score;
  ui.RecordTime = seconds;
  // A cancelled entry stores nothing. A close does not take the result away: it is stored
  // under the name as far as it was typed, even when the close came before the entry.
  if (!ui.RecordName.empty() || app.platform.CloseRequested()) StoreBestResult(app);
}

}  // namespace zen
