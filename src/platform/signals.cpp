// The close signals' handler and the note it leaves.
#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace zen {

namespace {

// A signal handler can reach nothing but static storage, so the note and the wake pipe are
// the file-level variables of the program; only this file touches them. The note holds the
// strongest CloseKind noted since it was last taken; the pipe gets a byte with each signal.
// Any thread may take a signal (the picture loader's too) while another takes the note, so
// the note is only ever changed in one atomic step: raised by compare-and-swap, taken by exchange.
std::atomic<int> closeSignalled{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");
int wakePipe[2] = {-1, -1};

extern "C" void NoteCloseSignal(int sig) {
  const int kind = static_cast<int>(sig == SIGINT ? CloseKind::Interrupt : CloseKind::SessionEnd);
  int noted = closeSignalled.load();
  while (noted < kind && !closeSignalled.compare_exchange_weak(noted, kind)) {
  }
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
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, sig);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

CloseKind TakeCloseSignal() {
  if (closeSignalled.load() == 0) return CloseKind::None;
  return static_cast<CloseKind>(closeSignalled.exchange(0));
}

int CloseSignalWakeFd() { return wakePipe[0]; }

void ClearCloseSignalWake() {
  if (wakePipe[0] < 0) return;
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace zen
