// The woven emblem of the title screen: its arcs close every band, no fill leaks, and the
// small holes stay black.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/emblem.h"
#include "screen/screen.h"

namespace zen {
namespace {

class Emblem : public testing::Test {
 protected:
  void SetUp() override {
    screen.SetGraphicsMode();
    DrawEmblem(screen);
  }
  Screen screen;
};

TEST(EmblemSteps, EveryFillStartsInARegionNoEarlierFillReached) {
  Screen screen;
  screen.SetGraphicsMode();
  for (const auto& s : kEmblemOutlines) screen.Line(s.x1, s.y1, s.x2, s.y2, 15);
  for (int radius : kEmblemRadii)
    for (const auto& a : kEmblemArcs) screen.Arc(a.cx, a.cy, radius, 15, a.start, a.end);
  for (const auto& f : kEmblemFills)
    for (const auto& p : f.points) {
      // A start point that an earlier fill already coloured means the outlines let it through.
      EXPECT_EQ(screen.Pixel(p[0], p[1]), 0) << "fill " << f.colour << " at " << p[0] << "," << p[1];
      screen.FloodFill(p[0], p[1], f.colour, 15);
    }
}

TEST_F(Emblem, NothingOutsideItsSpanIsPainted) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.Pixel(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_EQ(left, 218);
  EXPECT_EQ(right, 422);
  EXPECT_EQ(top, 138);
  EXPECT_EQ(bottom, 342);
  // The window icon is cut from exactly this span.
  EXPECT_EQ(kEmblemArea.left, left);
  EXPECT_EQ(kEmblemArea.right, right);
  EXPECT_EQ(kEmblemArea.top, top);
  EXPECT_EQ(kEmblemArea.bottom, bottom);
}

TEST_F(Emblem, EveryBandIsFilledInItsColour) {
  for (const auto& f : kEmblemFills) {
    int count = 0;
    for (auto p : screen.Pixels()) count += p == f.colour;
    // Each band covers its four cells (29 x 29 inside the outlines) at least.
    EXPECT_GT(count, 4 * 29 * 29 / 2) << f.colour;
    for (const auto& p : f.points) EXPECT_EQ(screen.Pixel(p[0], p[1]), f.colour);
  }
}

TEST_F(Emblem, HolesInsideTheSmallArcsStayBlack) {
  for (const auto& a : kEmblemArcs) {
    // The pixels strictly inside the half disc of radius 3, off its diameter.
    int inside = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        if (dx * dx + dy * dy > 4) continue;
        const bool vertical = a.cx == 251 || a.cx == 389;  // the diameter runs up and down
        const int across = vertical ? dx : -dy;            // towards the arc side, +
        const int side = vertical ? (a.cx == 251 ? -1 : 1) : (a.cy == 171 ? 1 : -1);
        if (across * side <= 0) continue;
        ++inside;
        EXPECT_EQ(screen.Pixel(a.cx + dx, a.cy + dy), 0) << a.cx << "," << a.cy << " +" << dx << "," << dy;
      }
    EXPECT_GT(inside, 0);
  }
}

}  // namespace
}  // namespace zen
