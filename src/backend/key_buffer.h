// The PC's type-ahead buffer, kept by the window and browser backends alike.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace zen {

// Keys beyond its 15 are lost.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;
  void Push(const std::string& key);
  std::string Pop();  // "" when empty
  bool Empty() const { return keys_.empty(); }
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace zen
