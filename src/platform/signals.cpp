// The close signals' handler and the note it leaves.
#include "platform/signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace zen {

namespace {

// A signal handler can reach nothing but static storage, so the note is the one
// file-level variable of the program; only this file touches it.
volatile std::sig_atomic_t closeSignalled = 0;

extern "C" void NoteCloseSignal(int) { closeSignalled = 1; }

}  // namespace

void InstallCloseSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool TakeCloseSignal() {
  if (closeSignalled == 0) return false;
  closeSignalled = 0;
  return true;
}

}  // namespace zen
