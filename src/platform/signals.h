// Close requests from outside the window: SIGTERM, SIGINT and SIGHUP.
#pragma once

namespace zen {

// Installs the handlers of the three signals (installing them again changes nothing). A signal then
// only leaves a note that TakeCloseSignal finds; system calls it interrupts are restarted.
void InstallCloseSignalHandlers();

// True when one of the signals arrived since the last call; the note is cleared.
bool TakeCloseSignal();

}  // namespace zen
