// The mouse driver's own pointer state: shown or hidden, the ranges and the position.
#pragma once

namespace zen {

// Kept by both backends behind the driver services. A plain switch rather than the PC
// driver's show/hide count: the game calls show once per pass while it waits, so the
// picture is the same, and a pointer hidden many times over shows again at the next pass.
class MousePointer {
 public:
  // Service 0: hidden, ranges the whole screen, pointer in the middle.
  void Reset();
  void Show() { visible_ = true; }   // service 1
  void Hide() { visible_ = false; }  // service 2
  bool Visible() const { return visible_; }

  // Services 7 and 8; the bounds may come in either order. The pointer is pulled
  // into the new range.
  void SetHorizontalRange(int lo, int hi);
  void SetVerticalRange(int lo, int hi);

  // The host pointer's moves: the position is clamped to the ranges.
  void SetPosition(int x, int y);
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  bool visible_ = false;
  int xMin_ = 0;
  int xMax_ = 639;
  int yMin_ = 0;
  int yMax_ = 479;
  int x_ = 320;
  int y_ = 240;
};

}  // namespace zen
