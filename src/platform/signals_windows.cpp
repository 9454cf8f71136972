// The console's close events on Windows, noted as the close signals are on Linux.
#include "platform/signals.h"

#include <windows.h>

#include <atomic>

namespace zen {

namespace {

// The console's handler runs on a thread of its own that Windows starts for each event, so
// the note is changed only in one atomic step, as a signal handler's is on Linux.
std::atomic<int> closeSignalled{0};
HANDLE wakeEvent = nullptr;

void Note(CloseKind kind) {
  int noted = closeSignalled.load();
  while (noted < static_cast<int>(kind) && !closeSignalled.compare_exchange_weak(noted, static_cast<int>(kind))) {
  }
  if (wakeEvent != nullptr) SetEvent(wakeEvent);
}

BOOL WINAPI NoteConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: Note(CloseKind::Interrupt); return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      Note(CloseKind::SessionEnd);
      // Windows ends the process once this returns (or after its few seconds' grace): the game
      // keeps a changed game and ends first, which ends this thread too.
      Sleep(INFINITE);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void InstallCloseSignalHandlers() {
  if (wakeEvent != nullptr) return;
  // Made before the handler exists, so the handler never sees it half made; reset by hand.
  wakeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(NoteConsoleEvent, TRUE);
}

CloseKind TakeCloseSignal() {
  if (closeSignalled.load() == 0) return CloseKind::None;
  return static_cast<CloseKind>(closeSignalled.exchange(0));
}

int CloseSignalWakeFd() { return -1; }

void ClearCloseSignalWake() {
  if (wakeEvent != nullptr) ResetEvent(wakeEvent);
}

void* CloseSignalWakeEvent() { return wakeEvent; }

void NoteSessionEnd() { Note(CloseKind::SessionEnd); }

}  // namespace zen
