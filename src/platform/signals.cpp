// The close signals' handler and the note it leaves.
#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace zen {

namespace {

// A signal handler can reach nothing but static storage, so the note and the wake pipe are
// the file-level variables of the program; only this file touches them. The note holds the
// strongest CloseKind noted since it was last taken; the pipe gets a byte with each signal.
volatile std::sig_atomic_t closeSignalled = 0;
int wakePipe[2] = {-1, -1};

extern "C" void NoteCloseSignal(int sig) {
  const CloseKind kind = sig == SIGINT ? CloseKind::Interrupt : CloseKind::SessionEnd;
  if (closeSignalled < static_cast<std::sig_atomic_t>(kind)) closeSignalled = static_cast<std::sig_atomic_t>(kind);
  if (wakePipe[1] >= 0) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe is already readable: the byte that did not fit is not needed.
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = saved;
  }
}

}  // namespace

void InstallCloseSignalHandlers() {
  // Made before the handlers exist, so a handler never sees half of it.
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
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

int CloseSignalWakeFd() { return wakePipe[0]; }

void ClearCloseSignalWake() {
  if (wakePipe[0] < 0) return;
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace zen
