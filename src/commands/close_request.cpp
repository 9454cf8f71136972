// Close requests: asked as Exit asks, or, when the session ends, the changed game kept in a
// file of its own before the game ends.
#include "commands/close_request.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "commands/dispatch.h"
#include "commands/shutdown.h"
#include "dialogs/save_and_open.h"
#include "input/mouse.h"
#include "state/app.h"
#include "state/menu_items.h"

namespace zen {

std::optional<Continuation> AnswerCloseRequest(App& app, CloseKind kind) {
  MouseHide(app);
  for (;;) {
    if (kind == CloseKind::SessionEnd) {
      KeepChangedGame(app);
      Shutdown(app);
    }
    app.ui.MenuIndex = TableNumber(Menu::Game);
    app.ui.ItemIndex = TableNumber(GameItem::Exit);
    if (auto next = DispatchCommand(app)) return next;
    // The question was cancelled, by the player or by another request while it was up: a
    // Ctrl+C on a Ctrl+C's question insists, any other request is answered in its own way.
    const CloseKind again = app.platform.TakeCloseRequest();
    if (again == CloseKind::None) return std::nullopt;
    kind = kind == CloseKind::Interrupt && again == CloseKind::Interrupt ? CloseKind::SessionEnd : again;
  }
}

void KeepChangedGame(App& app) noexcept {
  if (app.game.Changed == 0) return;
  int error = 0;
  try {
    error = WriteGameFile(app, kKeptGameName).error;
  } catch (...) {
    error = ENOMEM;
  }
  if (error == 0) return;
  // stdio: this also runs where the display was lost, with nothing else of the game to rely on.
  std::fprintf(stderr, "zendrilo: the game could not be kept as %s in %s (%s): it is lost\n", kKeptGameName,
               app.files.dataDir().c_str(), std::strerror(error));
}

}  // namespace zen
