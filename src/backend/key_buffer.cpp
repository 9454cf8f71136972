// The type-ahead buffer.
#include "backend/key_buffer.h"

#include <utility>

namespace zen {

// Keeps typed keys in arrival order: Push appends while there is room, and Pop moves out the
// oldest.
void KeyBuffer::Push(const std::string& key) {
  if (keys_.size() < kCapacity) keys_.push_back(key);
}

std::string KeyBuffer::Pop() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace zen
