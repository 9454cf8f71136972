// DispatchCommand: which selection runs what, the conditions tested first, and where
// control goes afterwards.
#include "commands/dispatch.h"

#include "commands/shutdown.h"
#include "dialogs/help_viewer.h"
#include "dialogs/high_score_dialog.h"
#include "dialogs/preferences_dialog.h"
#include "dialogs/save_and_open.h"
#include "dialogs/save_prompt.h"
#include "display/game_screen.h"
#include "display/screen_view.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "rules/auto_move.h"
#include "rules/history.h"
#include "rules/move_search.h"
#include "state/app.h"
#include "ui/sound_effects.h"

namespace zen {

namespace {

constexpr int kUndoSound = 7;
constexpr int kRedoSound = 8;

// New, Open and Exit leave the game: a changed one is offered for saving first.
bool MayLeaveGame(App& app) {
  if (app.game.Changed == 0) return true;
  return AskSaveBeforeProceeding(app) != SaveAnswer::Cancel;
}

std::optional<Continuation> GameCommand(App& app, int item) {
  GameState& g = app.game;
  switch (item) {
    case 1:  // New
      if (!MayLeaveGame(app)) return std::nullopt;
      if (g.ShowAllState > 0) ClearMarks(g);
      return Continuation::NewGame;
    case 3: {  // Open...
      if (!MayLeaveGame(app)) return std::nullopt;
      app.ui.EntryName.clear();
      const bool loaded = OpenGame(app);
      // Marks the game no longer shows are forgotten; they come back at the entry when on.
      if (!loaded) ClearMarks(g);
      DrawGameScreen(app);
      // A game that was not replaced keeps its flags: a changed one is still asked about.
      return loaded ? Continuation::GameEntry : Continuation::ResumeEntry;
    }
    case 5:  // Save
      app.ui.EntryName = g.GameFileName;
      SaveGame(app);
      return std::nullopt;
    case 6:  // Save As...
      app.ui.EntryName.clear();
      SaveGame(app);
      return std::nullopt;
    case 8:  // Exit
      if (!MayLeaveGame(app)) return std::nullopt;
      Shutdown(app);
    default: return std::nullopt;
  }
}

void MoveCommand(App& app, int item) {
  GameState& g = app.game;
  if (app.prefs.EnableUndoRedo == 0) return;
  ScreenView view(app);
  // Before each move of Undo All and Redo All: the last move is shown (one move a frame,
  // so the player sees the board run and can stop it), then the buttons are read. A close
  // request stops them like a button.
  auto buttonDown = [&app] {
    app.platform.AwaitFrame();
    return MouseButtons(app) != 0 || app.platform.CloseRequested();
  };
  switch (item) {
    case 1:  // Undo
      if (!CanUndo(g)) return;
      UndoMove(g, static_cast<float>(app.platform.Clock()), view);
      if (app.ui.SoundOn == 1) PlayEffect(app, kUndoSound);
      return;
    case 2:  // Redo
      if (!CanRedo(g)) return;
      RedoMove(g, view);
      if (app.ui.SoundOn == 1) PlayEffect(app, kRedoSound);
      return;
    case 4:  // Undo All
      UndoAllMoves(g, static_cast<float>(app.platform.Clock()), view, buttonDown);
      WaitButtonRelease(app);
      return;
    case 5:  // Redo All
      RedoAllMoves(g, view, buttonDown);
      WaitButtonRelease(app);
      return;
    default: return;
  }
}

void OptionsCommand(App& app, int item) {
  InterfaceState& ui = app.ui;
  switch (item) {
    case 1:  // Sound
      ui.SoundOn = static_cast<std::int16_t>(1 - ui.SoundOn);
      return;
    case 3:  // Preferences...
      RunPreferencesDialog(app);
      DrawGameScreen(app);
      return;
    case 5:  // Keyboard
      ui.KeyboardMode = 1;
      return;
    case 6:  // Mouse: not without a mouse driver
      if (ui.NoMouse == 0) ui.KeyboardMode = 0;
      return;
    default: return;
  }
}

void HelpCommand(App& app, int item) {
  switch (item) {
    case 1: {  // Show All Moves
      ScreenView view(app);
      ToggleShowAll(app.game, view);
      return;
    }
    case 2: {  // Auto Move
      DrainInput(app);
      ScreenView view(app);
      AutoMoveCommand(app.game, app.random, view);
      return;
    }
    case 4:  // High Score
      HighScoreDialog(app);
      return;
    case 6:  // Help
      ShowHelp(app);
      DrawGameScreen(app);
      return;
    default: return;
  }
}

}  // namespace

std::optional<Continuation> DispatchCommand(App& app) {
  const int item = app.ui.ItemIndex;
  switch (app.ui.MenuIndex) {
    case 1: return GameCommand(app, item);
    case 2: MoveCommand(app, item); return std::nullopt;
    case 3: OptionsCommand(app, item); return std::nullopt;
    case 4: HelpCommand(app, item); return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace zen
