// What the player has done that the game has not taken yet, as a live backend keeps it.
#pragma once

#include <string>

#include "backend/key_buffer.h"

namespace zen {

// The keys typed ahead (15 at most, as in the PC's buffer), the button latch of the mouse
// driver, and a count of the presses that end a wait.
class PlayerInput {
 public:
  // A key into the type-ahead buffer; lost when 15 keys wait already.
  void Type(const std::string& key) { keys_.Push(key); }
  // A key press (whether or not it gave a key), or typed text.
  void Wake() { ++wakes_; }
  // Button bits as the driver reports them. A press wakes a wait; a release does not.
  void PressButton(int bit);
  void ReleaseButton(int bit) { down_ &= ~bit; }
  // A release outside a window that lost the focus never arrives.
  void ReleaseAllButtons() { down_ = 0; }

  std::string TakeKey() { return keys_.Pop(); }
  // The driver's button mask: a button pressed since the last reading counts as down once,
  // even when it was released again before this reading.
  int TakeButtons();
  // The wakes so far, and those of them that were button presses.
  unsigned long Wakes() const { return wakes_; }
  unsigned long Presses() const { return presses_; }

 private:
  KeyBuffer keys_;
  int down_ = 0;
  int pressed_ = 0;  // buttons pressed since the last reading
  unsigned long wakes_ = 0;
  unsigned long presses_ = 0;
};

}  // namespace zen
