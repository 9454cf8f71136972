// Draws the woven emblem of the title screen from its lines, arcs and fills and checks
// that the arcs close every band: no fill leaks, and the small holes stay black.
#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace zen {
namespace {

struct Segment {
  int x1, y1, x2, y2;
};

constexpr Segment kSegments[] = {
    {287, 207, 287, 171}, {287, 171, 251, 171}, {287, 201, 251, 201}, {251, 201, 251, 243},
    {251, 243, 287, 243}, {281, 201, 281, 243}, {287, 237, 287, 279}, {317, 237, 317, 279},
    {287, 273, 251, 273}, {251, 273, 251, 309}, {281, 273, 281, 309}, {281, 309, 323, 309},
    {323, 309, 323, 273}, {281, 279, 323, 279}, {317, 273, 359, 273}, {317, 243, 359, 243},
    {353, 273, 353, 309}, {353, 309, 389, 309}, {353, 279, 389, 279}, {389, 279, 389, 237},
    {389, 237, 353, 237}, {359, 279, 359, 237}, {353, 243, 353, 201}, {323, 243, 323, 201},
    {353, 207, 389, 207}, {389, 207, 389, 171}, {359, 207, 359, 171}, {359, 171, 317, 171},
    {317, 171, 317, 207}, {359, 201, 317, 201}, {323, 207, 281, 207}, {323, 237, 281, 237},
};

struct ArcSpec {
  int cx, cy;
  float start, end;
};

// The angles come from the program's single-precision pi.
constexpr float kPi = 3.14159f;
constexpr ArcSpec kArcs[] = {
    {284, 171, 0, kPi},          {356, 171, 0, kPi},
    {284, 309, kPi, 2 * kPi},    {356, 309, kPi, 2 * kPi},
    {251, 204, kPi / 2, 3 * kPi / 2}, {251, 276, kPi / 2, 3 * kPi / 2},
    {389, 204, 3 * kPi / 2, kPi / 2}, {389, 276, 3 * kPi / 2, kPi / 2},
};

struct Fill {
  int colour;
  int points[4][2];
};

constexpr Fill kFills[] = {
    {11, {{252, 172}, {288, 208}, {324, 172}, {360, 208}}},
    {13, {{252, 244}, {288, 280}, {324, 244}, {360, 280}}},
    {9, {{288, 172}, {252, 208}, {288, 244}, {252, 280}}},
    {12, {{360, 172}, {324, 208}, {360, 244}, {324, 280}}},
};

class Emblem : public testing::Test {
 protected:
  void SetUp() override {
    screen.SetGraphicsMode();
    for (const auto& s : kSegments) screen.Line(s.x1, s.y1, s.x2, s.y2, 15);
    for (int radius : {33, 3})
      for (const auto& a : kArcs) screen.Arc(a.cx, a.cy, radius, 15, a.start, a.end);
    for (const auto& f : kFills)
      for (const auto& p : f.points) {
        // Every region is reached by exactly one fill: a start point some earlier fill
        // already coloured means the outlines let that fill through.
        EXPECT_EQ(screen.Pixel(p[0], p[1]), 0) << "fill " << f.colour << " at " << p[0] << "," << p[1];
        screen.FloodFill(p[0], p[1], f.colour, 15);
      }
  }
  Screen screen;
};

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
}

TEST_F(Emblem, EveryBandIsFilledInItsColour) {
  for (const auto& f : kFills) {
    int count = 0;
    for (auto p : screen.Pixels()) count += p == f.colour;
    // Each band covers its four cells (29 x 29 inside the outlines) at least.
    EXPECT_GT(count, 4 * 29 * 29 / 2) << f.colour;
    for (const auto& p : f.points) EXPECT_EQ(screen.Pixel(p[0], p[1]), f.colour);
  }
}

TEST_F(Emblem, HolesInsideTheSmallArcsStayBlack) {
  for (const auto& a : kArcs) {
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
