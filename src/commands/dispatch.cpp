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
#include "state/menu_items.h"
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

std::optional<Continuation> GameCommand(App& app, GameItem item) {
  GameState& g = app.game;
  switch (item) {
    case GameItem::New:
      if (!MayLeaveGame(app)) return std::nullopt;
      if (g.ShowAllState == MarksShown::On) ClearMarks(g);
      return Continuation::NewGame;
    case GameItem::Open: {
      if (!MayLeaveGame(app)) return std::nullopt;
      const bool loaded = OpenGame(app);
      // Marks the game no longer shows are forgotten; they come back at the entry when on.
      if (!loaded) ClearMarks(g);
      DrawGameScreen(app);
      // A game that was not replaced keeps its flags: a changed one is still asked about.
      return loaded ? Continuation::GameEntry : Continuation::ResumeEntry;
    }
    case GameItem::Save: SaveGame(app, g.GameFileName); return std::nullopt;
    case GameItem::SaveAs: SaveGame(app, ""); return std::nullopt;
    case GameItem::Exit:
      if (!MayLeaveGame(app)) return std::nullopt;
      Shutdown(app);
  }
  return std::nullopt;
}

void MoveCommand(App& app, MoveItem item) {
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
    case MoveItem::Undo:
      if (!CanUndo(g)) return;
      UndoMove(g, static_cast<float>(app.platform.Clock()), view);
      if (app.ui.SoundOn == 1) PlayEffect(app, kUndoSound);
      return;
    case MoveItem::Redo:
      if (!CanRedo(g)) return;
      RedoMove(g, view);
      if (app.ui.SoundOn == 1) PlayEffect(app, kRedoSound);
      return;
    case MoveItem::UndoAll:
      UndoAllMoves(g, static_cast<float>(app.platform.Clock()), view, buttonDown);
      WaitButtonRelease(app);
      return;
    case MoveItem::RedoAll:
      RedoAllMoves(g, view, buttonDown);
      WaitButtonRelease(app);
      return;
    default: return;
  }
}

void OptionsCommand(App& app, OptionsItem item) {
  InterfaceState& ui = app.ui;
  switch (item) {
    case OptionsItem::Sound: ui.SoundOn = static_cast<std::int16_t>(1 - ui.SoundOn); return;
    case OptionsItem::Preferences:
      RunPreferencesDialog(app);
      DrawGameScreen(app);
      return;
    case OptionsItem::Keyboard: ui.Input = InputMode::Keyboard; return;
    case OptionsItem::Mouse:  // not without a mouse driver
      if (ui.NoMouse == 0) ui.Input = InputMode::Mouse;
      return;
    default: return;
  }
}

void HelpCommand(App& app, HelpItem item) {
  switch (item) {
    case HelpItem::ShowAllMoves: {
      ScreenView view(app);
      ToggleShowAll(app.game, view);
      return;
    }
    case HelpItem::AutoMove: {
      DrainInput(app);
      ScreenView view(app);
      AutoMoveCommand(app.game, app.random, view);
      return;
    }
    case HelpItem::HighScore: HighScoreDialog(app); return;
    case HelpItem::Help:
      ShowHelp(app);
      DrawGameScreen(app);
      return;
    default: return;
  }
}

}  // namespace

std::optional<Continuation> DispatchCommand(App& app, MenuSelection selection) {
  // An item number with no command (a separator's) names no enumerator and does nothing.
  const auto item = static_cast<std::int16_t>(selection.item);
  switch (static_cast<Menu>(selection.menu)) {
    case Menu::Game: return GameCommand(app, static_cast<GameItem>(item));
    case Menu::Move: MoveCommand(app, static_cast<MoveItem>(item)); return std::nullopt;
    case Menu::Options: OptionsCommand(app, static_cast<OptionsItem>(item)); return std::nullopt;
    case Menu::Help: HelpCommand(app, static_cast<HelpItem>(item)); return std::nullopt;
    case Menu::About: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zen
