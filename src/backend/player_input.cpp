// The button latch of the player's input.
#include "backend/player_input.h"

namespace zen {

void PlayerInput::PressButton(int bit) {
  down_ |= bit;
  pressed_ |= bit;
  ++presses_;
  Wake();
}

int PlayerInput::TakeButtons() {
  const int mask = down_ | pressed_;
  pressed_ = 0;
  return mask;
}

}  // namespace zen
