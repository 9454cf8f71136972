// The close request that every backend shares: its own and the close signals'.
#include "platform/platform.h"

#include <cmath>

#include "platform/signals.h"
#include "platform/time_of_day.h"

namespace zen {

bool Platform::CloseRequested() {
  Note(TakeCloseSignal());
  return closePending_ != CloseKind::None;
}

void Platform::AwaitOtherProgram(double seconds) { IdleUntil(std::fmod(Clock() + seconds, kDaySeconds)); }

CloseKind Platform::TakeCloseRequest() {
  Note(TakeCloseSignal());
  const CloseKind pending = closePending_;
  closePending_ = CloseKind::None;
  return pending;
}

}  // namespace zen
