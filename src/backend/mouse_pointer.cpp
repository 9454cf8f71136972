// The mouse driver's pointer switch, ranges and pointer position.
#include "backend/mouse_pointer.h"

#include <algorithm>
#include <utility>

#include "screen/screen.h"

namespace zen {

// Keeps the position inside the ranges: each range setter orders its bounds, because std::clamp
// needs low before high, then sends the old position through SetPosition. Horizontal bounds 700
// and 100 become 100 to 639, moving x 50 to 100.
void MousePointer::Reset() { *this = MousePointer{}; }

void MousePointer::SetHorizontalRange(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  xMin_ = std::clamp(lo, 0, kScreenWidth - 1);
  xMax_ = std::clamp(hi, 0, kScreenWidth - 1);
  SetPosition(x_, y_);
}

void MousePointer::SetVerticalRange(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  yMin_ = std::clamp(lo, 0, kScreenHeight - 1);
  yMax_ = std::clamp(hi, 0, kScreenHeight - 1);
  SetPosition(x_, y_);
}

void MousePointer::SetPosition(int x, int y) {
  x_ = std::clamp(x, xMin_, xMax_);
  y_ = std::clamp(y, yMin_, yMax_);
}

}  // namespace zen
