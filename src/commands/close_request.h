// What a close request from outside the game does: the Exit command for a person, a kept
// game for a session that ends.
#pragma once

#include <optional>

#include "platform/signals.h"
#include "state/continuation.h"

namespace zen {

struct App;

// Runs Exit for a close request of this kind. A person (the window's close button, a first
// Ctrl+C) is asked about a changed game as Exit asks. A session that ends (SIGTERM, SIGHUP),
// or a second Ctrl+C while that question is up, is asked nothing: the game is kept
// (KeepChangedGame) and the run ends with status 0. Returns only when the question was
// cancelled, with nullopt: play goes on.
std::optional<Continuation> AnswerCloseRequest(App& app, CloseKind kind);

// A changed game is written without any dialog under the first of the kept games' names
// (KeptGameName) that no file of the data directory has, so that it never replaces one; the
// Open list shows it like any other. One line on stderr names it, or says why it was lost.
// Nothing is drawn or waited for, and nothing is thrown.
void KeepChangedGame(App& app) noexcept;

}  // namespace zen
