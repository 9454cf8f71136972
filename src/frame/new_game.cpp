// NewGame, BoardClick and the end-of-game checks: the rules joined to the screen in the
// order the game gives.
#include "frame/new_game.h"

#include "dialogs/best_player.h"
#include "display/board_drawing.h"
#include "display/game_screen.h"
#include "display/screen_view.h"
#include "display/status_panel.h"
#include "input/mouse.h"
#include "rules/completion.h"
#include "rules/deal.h"
#include "rules/placement.h"
#include "state/app.h"
#include "ui/message_box.h"
#include "ui/sound_effects.h"

namespace zen {

// Each function hands its work to the rules, then brings the screen, the messages and the sound in
// line with their answer. NewGame and BoardClick return the continuation the main loop runs next.
// The two checks share their names with rules functions, and the argument type, App or GameState,
// picks between them.
Continuation NewGame(App& app) {
  DealNewGame(app.game, app.prefs, app.random);
  app.screen.Clear();
  MouseHide(app);
  SetClockTimes(app.game, static_cast<float>(app.platform.Clock()));
  DrawGameScreen(app);
  // The clock is read again because drawing takes time: the first reading is already old when the
  // screen is up.
  StartPlayClock(app.game, static_cast<float>(app.platform.Clock()));
  return Continuation::GameEntry;
}

Continuation BoardClick(App& app, PointerPosition at) {
  const CellPos cell = CellAt(app, at.x, at.y);
  ScreenView view(app);
  if (!BoardClickCell(app.game, cell.column, cell.row, view)) return Continuation::LoopHead;
  // IdleStep runs CompletionCheck before the next key or click is polled.
  return Continuation::IdleStep;
}

void CompletionCheck(App& app) {
  const GameEndResult end = CompletionCheck(app.game);
  if (!end.Ended) return;
  ErasePointer(app);
  ShowPossible(app);
  ShowCounts(app);
  if (end.PlayTune && app.ui.SoundOn == 1) PlayEffect(app, 0);
  if (!end.MessageText.empty()) {
    app.ui.MessageText = end.MessageText;
    ShowMessage(app);
  }
  if (end.CheckBestPlayer) CheckBestPlayer(app);
}

void BlockedCheck(App& app) {
  const GameEndResult end = BlockedCheck(app.game);
  if (!end.Ended) return;
  ShowClock(app);
  app.ui.MessageText = end.MessageText;
  ShowMessage(app);
}

}  // namespace zen
