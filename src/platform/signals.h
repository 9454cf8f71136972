// Close requests from outside the window: SIGTERM, SIGINT and SIGHUP; on Windows the
// console's Ctrl+C, its closing, and the end of the session.
#pragma once

namespace zen {

// Who asks the game to close, weakest first: a person at the window (its close button), a
// person at the terminal (SIGINT, Ctrl+C), or the session that is ending (SIGTERM, SIGHUP),
// when nobody is left to answer a question.
enum class CloseKind { None, Window, Interrupt, SessionEnd };

// Installs the handlers of the three signals (installing them again changes nothing). A signal then
// only leaves a note that TakeCloseSignal finds; system calls it interrupts are restarted.
// On Windows the console's Ctrl+C and Ctrl+Break are SIGINT, and its closing, a logoff and a
// shutdown are SIGTERM: Windows ends the process as soon as the handler of those returns, so
// it returns only when the process ends of itself.
void InstallCloseSignalHandlers();

// The strongest signal that arrived since the last call (None when none did); the note is cleared.
CloseKind TakeCloseSignal();

// A descriptor that becomes readable when a close signal arrives, so a wait on the host's
// events can also wait for a signal (-1 before the handlers are installed). Such a wait
// empties it with ClearCloseSignalWake when it ends; the signal's note stays for
// TakeCloseSignal.
int CloseSignalWakeFd();
void ClearCloseSignalWake();

#ifdef _WIN32
// Windows has no descriptor to wait on: an event object (a HANDLE) is set instead, which a
// wait on the window's messages waits on too (CloseSignalWakeFd is -1 there).
void* CloseSignalWakeEvent();
// A logoff or shutdown reaches a program with a window through the window's messages, not its
// console: the window notes it here as the session's end.
void NoteSessionEnd();
#endif

}  // namespace zen
