// The close signals' handler and the note it leaves.
#include "platform/signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace zen {

namespace {

// A signal handler can reach nothing but static storage, so the note is the one
// file-level variable of the program; only this file touches it. It holds the
// strongest CloseKind noted since it was last taken.
volatile std::sig_atomic_t closeSignalled = 0;

extern "C" void NoteCloseSignal(int sig) {
  const CloseKind kind = sig == SIGINT ? CloseKind::Interrupt : CloseKind::SessionEnd;
  if (closeSignalled < static_cast<std::sig_atomic_t>(kind)) closeSignalled = static_cast<std::sig_atomic_t>(kind);
}

}  // namespace

void InstallCloseSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteCloseSignal;
  sigemptyset(&action.sa_mask);
  // One handler never interrupts another, so the note only ever grows between takes.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, sig);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

CloseKind TakeCloseSignal() {
  // Blocked while it is read and cleared, so that no signal falls between the two.
  if (closeSignalled == 0) return CloseKind::None;
  sigset_t closeSignals;
  sigset_t before;
  sigemptyset(&closeSignals);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&closeSignals, sig);
  sigprocmask(SIG_BLOCK, &closeSignals, &before);
  const auto kind = static_cast<CloseKind>(closeSignalled);
  closeSignalled = 0;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return kind;
}

}  // namespace zen
