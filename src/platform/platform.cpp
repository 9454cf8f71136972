// The close request that every backend shares: its own and the close signals'.
#include "platform/platform.h"

#include "platform/signals.h"

namespace zen {

bool Platform::CloseRequested() {
  if (TakeCloseSignal()) closePending_ = true;
  return closePending_;
}

bool Platform::TakeCloseRequest() {
  const bool pending = CloseRequested();
  closePending_ = false;
  return pending;
}

}  // namespace zen
