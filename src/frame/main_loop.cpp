// The continuations of the turn flow. Each does its work and names the next one; the
// trampoline in RunMainLoop runs them, so nothing recurses.
#include "frame/main_loop.h"

#include <string>
#include <utility>

#include "commands/close_request.h"
#include "commands/dispatch.h"
#include "commands/menu_looks.h"
#include "commands/menus.h"
#include "display/board_drawing.h"
#include "display/screen_view.h"
#include "display/status_panel.h"
#include "frame/new_game.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "rules/move_search.h"
#include "state/app.h"
#include "state/menu_items.h"

namespace zen {

void RunMainLoop(App& app, Continuation start) {
  Continuation next = start;
  for (;;) {
    switch (next) {
      case Continuation::NewGame: next = NewGame(app); break;
      case Continuation::GameEntry: next = GameEntry(app); break;
      case Continuation::ResumeEntry: next = ResumeEntry(app); break;
      case Continuation::LoopHead: next = LoopHead(app); break;
      case Continuation::HandleClick: next = HandleClick(app); break;
      case Continuation::IdleStep: next = IdleStep(app); break;
    }
  }
}

Continuation GameEntry(App& app) {
  app.game.Changed = 0;
  app.game.AutoUsed = 0;
  return ResumeEntry(app);
}

Continuation ResumeEntry(App& app) {
  GameState& g = app.game;
  g.ShowAllState = MarksShown::Off;
  if (g.GameOver == 0) RestartCount(g);
  if (app.prefs.ShowAllMoves != 0) {
    ScreenView view(app);
    ToggleShowAll(g, view);
  }
  return Continuation::LoopHead;
}

Continuation LoopHead(App& app) {
  // A close request (the window's close button, a close signal) is the Exit command. Only
  // here is it taken: every wait before this point has ended as if Esc had been pressed.
  if (const CloseKind close = app.platform.TakeCloseRequest(); close != CloseKind::None) {
    if (auto next = AnswerCloseRequest(app, close)) return *next;
    return Continuation::LoopHead;
  }
  app.platform.NoteUnsavedGame(app.game.Changed != 0 && app.prefs.AskSaveChange != 0);
  // An item chosen on the menu sheet beside the screen is the menu's own selection.
  if (const auto choice = app.platform.TakeMenuSheetChoice()) {
    ErasePointer(app);
    MouseHide(app);
    if (auto next = DispatchCommand(app, {choice->menu, choice->item})) return *next;
    return Continuation::LoopHead;
  }
  DrawPointer(app);
  if (std::string key = app.platform.PollKey(); !key.empty()) {
    ErasePointer(app);
    return HandleKey(app, std::move(key));
  }
  SyncPointer(app);
  if (MouseButtons(app) != 0 && app.ui.Input == InputMode::Mouse) {
    MouseHide(app);
    return Continuation::HandleClick;
  }
  return Continuation::IdleStep;
}

Continuation HandleKey(App& app, std::string key) {
  InterfaceState& ui = app.ui;
  MouseHide(app);
  const MenuSelection shortcut = MapMenuShortcut(key);
  if (shortcut.item > 0 && shortcut.menu != TableNumber(Menu::About)) {
    if (auto next = DispatchCommand(app, shortcut)) return *next;
  } else if (shortcut.item == kOpenTheMenu) {
    if (auto next = OpenMenu(app, shortcut.menu)) return *next;
    return Continuation::LoopHead;
  }
  if (ui.Input == InputMode::Keyboard) {
    MovePointerByKey(app, key);
    if (key == " " || key == "\r") return BoardClick(app, {ui.PointerX, ui.PointerY});
  }
  return Continuation::LoopHead;
}

Continuation HandleClick(App& app) {
  if (!WaitButtonRelease(app)) return Continuation::LoopHead;
  const PointerPosition at = MousePosition(app);
  if (at.y > 60 && at.y < 80 && at.x > 40 && at.x < 470) {
    if (auto next = MenuFromX(app, at.x)) return *next;
    return Continuation::LoopHead;
  }
  return BoardClick(app, at);
}

Continuation IdleStep(App& app) {
  GameState& g = app.game;
  CompletionCheck(app);
  if (g.GameOver == 0) g.NowTime = static_cast<float>(app.platform.Clock());
  bool busy = false;
  if (g.NowTime != app.ui.ShownTime) {
    ShowClock(app);
    busy = true;
  }
  if (g.PossibleDone == 0) {
    if (CountStep(g)) ShowPossible(app);
    busy = true;
  } else {
    BlockedCheck(app);
  }
  // A pass with nothing to do lets the platform wait for the next input or the clock's
  // next second; a game that is over shows no running clock.
  if (busy) return Continuation::LoopHead;
  if (app.platform.ShowsMenuSheet()) app.platform.OfferMenuSheet(CurrentMenuSheet(app));
  const double woke = app.platform.Idle(g.GameOver == 0 ? NextClockChange(g) : kNoChange);
  // The wait may have lasted until a key or a click came, most of a second after the
  // reading above: the time is taken as it ended, before the input is, so that a move, a
  // completion and a save count the time up to that input.
  if (g.GameOver == 0) {
    g.NowTime = static_cast<float>(woke);
    if (g.NowTime != app.ui.ShownTime) ShowClock(app);
  }
  return Continuation::LoopHead;
}

}  // namespace zen
