// Close requests: asked as Exit asks, or, when the session ends, the changed game kept in a
// file of its own before the game ends.
#include "commands/close_request.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/dispatch.h"
#include "commands/shutdown.h"
#include "dialogs/save_and_open.h"
#include "fileio/files.h"
#include "formats/game_names.h"
#include "formats/saved_game_file.h"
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
    if (auto next = DispatchCommand(app, {TableNumber(Menu::Game), TableNumber(GameItem::Exit)})) return next;
    // The question was cancelled, by the player or by another request while it was up: a
    // Ctrl+C on a Ctrl+C's question insists, any other request is answered in its own way.
    const CloseKind again = app.platform.TakeCloseRequest();
    if (again == CloseKind::None) return std::nullopt;
    kind = kind == CloseKind::Interrupt && again == CloseKind::Interrupt ? CloseKind::SessionEnd : again;
  }
}

void KeepChangedGame(App& app) noexcept {
  if (app.game.Changed == 0) return;
  std::string name;
  int error = EEXIST;
  try {
    // The first name no file of the data directory has: a kept game never replaces a game.
    for (int n = 0; n < kKeptGameNames && error == EEXIST; ++n) {
      name = KeptGameName(n);
      error = WriteNewGameFile(app, name).error;
    }
  } catch (...) {
    error = ENOMEM;
  }
  // UTF-8, as the game prints every name (on Windows the path is wide characters).
  std::string dirName = "the data directory";
  try {
    dirName = Utf8FromPath(app.files.dataDir());
  } catch (...) {
  }
  const char* dir = dirName.c_str();
  // stdio: this also runs where the display was lost, with nothing else of the game to rely on.
  if (error == 0) {
    std::fprintf(stderr, "zendrilo: the game was kept as %s in %s\n", name.c_str(), dir);
  } else if (error == EEXIST) {
    std::fprintf(stderr, "zendrilo: the game could not be kept in %s (every name for it is taken): it is lost\n", dir);
  } else if (SavedGameFileHolds(app.files, name, SavedGameInProgress(app.game))) {
    // Written and named, but its directory not flushed or the backend's store refused.
    std::fprintf(stderr, "zendrilo: the game was kept as %s in %s, but it may not last (%s)\n", name.c_str(), dir,
                 std::strerror(error));
  } else {
    std::fprintf(stderr, "zendrilo: the game could not be kept as %s in %s (%s): it is lost\n", name.c_str(), dir,
                 std::strerror(error));
  }
}

}  // namespace zen
