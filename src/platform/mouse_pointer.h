// The mouse driver's own pointer state: the show/hide count, the ranges and the position.
#pragma once

namespace zen {

// Kept by both backends behind the driver services. The pointer is visible only when
// every hide has been made up by a show; extra shows never go beyond visible.
class MousePointer {
 public:
  // Service 0: hidden (count -1), ranges the whole screen, pointer in the middle.
  void Reset();
  void Show();  // service 1
  void Hide();  // service 2
  bool Visible() const { return count_ == 0; }
  int Count() const { return count_; }

  // Services 7 and 8; the bounds may come in either order. The pointer is pulled
  // into the new range.
  void SetHorizontalRange(int lo, int hi);
  void SetVerticalRange(int lo, int hi);

  // Service 4, and the host pointer's moves: the position is clamped to the ranges.
  void SetPosition(int x, int y);
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int count_ = -1;
  int xMin_ = 0;
  int xMax_ = 639;
  int yMin_ = 0;
  int yMax_ = 479;
  int x_ = 320;
  int y_ = 240;
};

}  // namespace zen
