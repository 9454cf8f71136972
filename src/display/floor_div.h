// Division rounded down, for the pixel bands of hit tests that may start left of or above 0.
#pragma once

namespace zen {

// Rounds the quotient down, also for negative numerators.
inline int FloorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace zen
