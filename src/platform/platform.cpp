// The close request that every backend shares: its own and the close signals'.
#include "platform/platform.h"

#include "platform/signals.h"

namespace zen {

bool Platform::CloseRequested() {
  Note(TakeCloseSignal());
  return closePending_ != CloseKind::None;
}

CloseKind Platform::TakeCloseRequest() {
  Note(TakeCloseSignal());
  const CloseKind pending = closePending_;
  closePending_ = CloseKind::None;
  return pending;
}

}  // namespace zen
