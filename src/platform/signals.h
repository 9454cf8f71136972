// Close requests from outside the window: SIGTERM, SIGINT and SIGHUP.
#pragma once

namespace zen {

// Who asks the game to close, weakest first: a person at the window (its close button), a
// person at the terminal (SIGINT, Ctrl+C), or the session that is ending (SIGTERM, SIGHUP),
// when nobody is left to answer a question.
enum class CloseKind { None, Window, Interrupt, SessionEnd };

// Installs the handlers of the three signals (installing them again changes nothing). A signal then
// only leaves a note that TakeCloseSignal finds; system calls it interrupts are restarted.
void InstallCloseSignalHandlers();

// The strongest signal that arrived since the last call (None when none did); the note is cleared.
CloseKind TakeCloseSignal();

// A descriptor that becomes readable when a close signal arrives, so a wait on the host's
// events can also wait for a signal (-1 before the handlers are installed). Such a wait
// empties it with ClearCloseSignalWake when it ends; the signal's note stays for
// TakeCloseSignal.
int CloseSignalWakeFd();
void ClearCloseSignalWake();

}  // namespace zen
