// What a close request from outside the game does: the Exit command for a person, a kept
// game for a session that ends.
#pragma once

#include <optional>

#include "platform/signals.h"
#include "state/continuation.h"

namespace zen {

struct App;

// The saved game a close keeps a changed game in, when nobody is there to be asked; the
// Open list shows it like any other.
inline constexpr const char* kKeptGameName = "LASTGAME.LGM";

// Runs Exit for a close request of this kind. A person (the window's close button, a first
// Ctrl+C) is asked about a changed game as Exit asks. A session that ends (SIGTERM, SIGHUP),
// or a second Ctrl+C while that question is up, is asked nothing: the game is kept
// (KeepChangedGame) and the run ends with status 0. Returns only when the question was
// cancelled, with nullopt: play goes on.
std::optional<Continuation> AnswerCloseRequest(App& app, CloseKind kind);

// A changed game is written to kKeptGameName without any dialog; a failure to write is one
// line on stderr. Nothing is drawn or waited for, and nothing is thrown.
void KeepChangedGame(App& app) noexcept;

}  // namespace zen
