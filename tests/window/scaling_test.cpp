// Scaling the picture into the window: the window pixels sent for a change are those that
// show it, whole multiples are blocks, and a filled window is sharp: edges blur over one
// window pixel at most and no screen pixel is lost.
#include "window/scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zen {
namespace {

constexpr std::uint32_t kUnwritten = 0xDEADBEEFu;

// A window of the picture's size plus its margins, scaled whole from `colours`.
struct Scaled {
  int w;
  int h;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};
Scaled ScaleWhole(const PictureScaler& scaler, const std::vector<std::uint32_t>& colours, int w, int h) {
  Scaled out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, kUnwritten)};
  scaler.Scale(colours.data(), scaler.WindowArea(ScreenArea{0, 0, kScreenWidth - 1, kScreenHeight - 1}),
               reinterpret_cast<std::uint8_t*>(out.pixels.data()), w * 4);
  return out;
}

std::vector<std::uint32_t> Screen(std::uint32_t (*colour)(int x, int y)) {
  std::vector<std::uint32_t> colours(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) colours[y * kScreenWidth + x] = colour(x, y);
  }
  return colours;
}

// Whole multiples, the fills of 1600x900 and 1366x768 desktops, odd fills and a picture
// larger than its window.
const SDL_Rect kPictures[] = {{0, 0, 640, 480},  {320, 60, 1280, 960}, {232, 0, 1136, 852},   {203, 0, 960, 720},
                              {33, 0, 933, 700}, {5, 7, 700, 525},     {-20, -10, 1440, 1080}};

// A change must reach every window pixel it alters (or a stale pixel stays on screen), and
// the area sent is no more than one pixel larger on any side than the pixels altered.
TEST(PictureScaler, TheWindowAreaOfAChangeHoldsEveryPixelItAlters) {
  const ScreenArea areas[] = {
      {0, 0, 0, 0}, {639, 479, 639, 479}, {100, 37, 107, 52}, {0, 0, 639, 479}, {311, 200, 312, 201}};
  const auto before =
      Screen([](int x, int y) { return static_cast<std::uint32_t>((x * 7 + y * 13) % 256 * 0x010101u); });
  for (const SDL_Rect& p : kPictures) {
    const int w = std::max(p.x * 2 + p.w, 1000);
    const int h = std::max(p.y * 2 + p.h, 700);
    PictureScaler scaler;
    scaler.Place(p, w, h);
    const Scaled old = ScaleWhole(scaler, before, w, h);
    for (const ScreenArea& a : areas) {
      SCOPED_TRACE(testing::Message() << p.w << "x" << p.h << " area " << a.left << "," << a.top);
      auto after = before;
      for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x) after[y * kScreenWidth + x] ^= 0x00FFFFFFu;
      }
      const Scaled now = ScaleWhole(scaler, after, w, h);
      int left = w, top = h, right = -1, bottom = -1;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (now.at(x, y) == old.at(x, y)) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
      const SDL_Rect got = scaler.WindowArea(a);
      if (right < 0) {  // off the window
        EXPECT_TRUE(got.w == 0 || got.h == 0);
        continue;
      }
      EXPECT_LE(got.x, left);
      EXPECT_LE(got.y, top);
      EXPECT_GE(got.x + got.w - 1, right);
      EXPECT_GE(got.y + got.h - 1, bottom);
      EXPECT_GE(got.x, left - 1);
      EXPECT_GE(got.y, top - 1);
      EXPECT_LE(got.x + got.w - 1, right + 1);
      EXPECT_LE(got.y + got.h - 1, bottom + 1);
    }
    // Nothing outside the picture is written.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool inside = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
        if (!inside) {
          ASSERT_EQ(old.at(x, y), kUnwritten) << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureScaler, AWholeMultipleShowsEveryScreenPixelAsABlock) {
  const auto colours = Screen([](int x, int y) { return static_cast<std::uint32_t>(y * kScreenWidth + x); });
  for (const int k : {1, 2, 3}) {
    PictureScaler scaler;
    scaler.Place({0, 0, 640 * k, 480 * k}, 640 * k, 480 * k);
    const Scaled out = ScaleWhole(scaler, colours, 640 * k, 480 * k);
    for (int y = 0; y < out.h; y += 5) {
      for (int x = 0; x < out.w; x += 3) ASSERT_EQ(out.at(x, y), colours[(y / k) * kScreenWidth + x / k]) << k;
    }
  }
}

// The fills of the two small desktops, at 1.775 and 1.5 times the screen.
const SDL_Rect kFills[] = {{0, 0, 1136, 852}, {0, 0, 960, 720}};

TEST(PictureScaler, AFilledWindowIsTheNextWholeMultipleAveragedDown) {
  // Drawn the long way: every screen pixel a k x k block, then the area of those blocks that
  // each window pixel covers averaged, channel by channel.
  const auto colours = Screen([](int x, int y) {
    return static_cast<std::uint32_t>(((x * 37) & 0xFF) << 16 | ((y * 11) & 0xFF) << 8 | ((x ^ y) & 0xFF));
  });
  for (const SDL_Rect& p : kFills) {
    SCOPED_TRACE(testing::Message() << p.w << "x" << p.h);
    PictureScaler scaler;
    scaler.Place(p, p.w, p.h);
    const Scaled out = ScaleWhole(scaler, colours, p.w, p.h);
    const int k = (p.w + kScreenWidth - 1) / kScreenWidth;
    const double across = static_cast<double>(kScreenWidth * k) / p.w;  // blocks' pixels a window pixel
    const double down = static_cast<double>(kScreenHeight * k) / p.h;
    for (int y = 0; y < p.h; y += 3) {
      for (int x = 0; x < p.w; x += 2) {
        double sum[3] = {0, 0, 0};
        const double x0 = x * across, x1 = (x + 1) * across, y0 = y * down, y1 = (y + 1) * down;
        for (int by = static_cast<int>(y0); by < y1; ++by) {
          const double hy = std::min<double>(by + 1, y1) - std::max<double>(by, y0);
          for (int bx = static_cast<int>(x0); bx < x1; ++bx) {
            const double share = hy * (std::min<double>(bx + 1, x1) - std::max<double>(bx, x0));
            const std::uint32_t c = colours[(by / k) * kScreenWidth + bx / k];
            for (int ch = 0; ch < 3; ++ch) sum[ch] += share * ((c >> (8 * ch)) & 0xFF);
          }
        }
        for (int ch = 0; ch < 3; ++ch) {
          const double expected = sum[ch] / (across * down);
          const int got = static_cast<int>((out.at(x, y) >> (8 * ch)) & 0xFF);
          ASSERT_NEAR(got, expected, 1.5) << x << "," << y << " channel " << ch;
        }
      }
    }
  }
}

TEST(PictureScaler, AFilledWindowKeepsEdgesCrisp) {
  // White right of column 300 and below row 200: each window row and column crosses each
  // edge through one blended pixel at most, and the corners stay pure black and white.
  const auto colours = Screen([](int x, int y) { return x > 300 || y > 200 ? 0x00FFFFFFu : 0u; });
  for (const SDL_Rect& p : kFills) {
    SCOPED_TRACE(testing::Message() << p.w << "x" << p.h);
    PictureScaler scaler;
    scaler.Place(p, p.w, p.h);
    const Scaled out = ScaleWhole(scaler, colours, p.w, p.h);
    EXPECT_EQ(out.at(0, 0), 0u);
    EXPECT_EQ(out.at(p.w - 1, p.h - 1), 0x00FFFFFFu);
    auto blended = [](std::uint32_t c) { return c != 0u && c != 0x00FFFFFFu; };
    for (int y = 0; y < p.h / 4; ++y) {
      int mixed = 0;
      for (int x = 0; x < p.w; ++x) mixed += blended(out.at(x, y));
      ASSERT_LE(mixed, 1) << "row " << y;
    }
    for (int x = 0; x < p.w / 4; ++x) {
      int mixed = 0;
      for (int y = 0; y < p.h; ++y) mixed += blended(out.at(x, y));
      ASSERT_LE(mixed, 1) << "column " << x;
    }
    // Grey is a mix of its own channels only: the bytes are blended apart.
    for (int x = 0; x < p.w; ++x) {
      const std::uint32_t c = out.at(x, 0);
      ASSERT_EQ(c & 0xFFu, (c >> 8) & 0xFFu);
      ASSERT_EQ(c & 0xFFu, (c >> 16) & 0xFFu);
    }
  }
}

TEST(PictureScaler, AFilledWindowLosesNoScreenPixel) {
  // A checkerboard, the hardest picture to keep: every pixel differs from the four beside
  // it. Each must still rule some window pixel, more its own colour than the other.
  const auto colours = Screen([](int x, int y) { return (x + y) % 2 ? 0x00FFFFFFu : 0u; });
  for (const SDL_Rect& p : kFills) {
    SCOPED_TRACE(testing::Message() << p.w << "x" << p.h);
    PictureScaler scaler;
    scaler.Place(p, p.w, p.h);
    const Scaled out = ScaleWhole(scaler, colours, p.w, p.h);
    // The best window pixel of each screen pixel, as how far it leans to that pixel's colour.
    std::vector<int> best(kScreenWidth * kScreenHeight, -256);
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x) {
        const int grey = static_cast<int>(out.at(x, y) & 0xFFu);
        // The screen pixels this window pixel covers part of.
        for (int sy = y * kScreenHeight / p.h; sy <= std::min((y + 1) * kScreenHeight / p.h, kScreenHeight - 1); ++sy) {
          for (int sx = x * kScreenWidth / p.w; sx <= std::min((x + 1) * kScreenWidth / p.w, kScreenWidth - 1); ++sx) {
            const int lean = (sx + sy) % 2 ? 2 * grey - 255 : 255 - 2 * grey;
            int& b = best[sy * kScreenWidth + sx];
            b = std::max(b, lean);
          }
        }
      }
    }
    for (int sy = 0; sy < kScreenHeight; ++sy) {
      for (int sx = 0; sx < kScreenWidth; ++sx) ASSERT_GT(best[sy * kScreenWidth + sx], 0) << sx << "," << sy;
    }
  }
}

// A window on a screen at twice the scale has twice its coordinates in pixels: the picture
// laid out in pixels is found in coordinates where the mouse points, and a point there maps
// to the screen pixel drawn under it.
TEST(PixelsToWindow, TakesThePictureFromPixelsToTheWindowsCoordinates) {
  struct Case {
    SDL_Rect picture;
    SDL_Point pixels;
    SDL_Point window;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {{0, 0, 1280, 960}, {1280, 960}, {640, 480}, {0, 0, 640, 480}},              // --scale 1 at 200%
      {{640, 120, 2560, 1920}, {3840, 2160}, {1920, 1080}, {320, 60, 1280, 960}},  // full screen at 200%
      {{464, 0, 2272, 1704}, {3200, 1704}, {1600, 852}, {232, 0, 1136, 852}},      // filled at 200%
      {{320, 60, 1280, 960}, {1920, 1080}, {1920, 1080}, {320, 60, 1280, 960}},    // one pixel a coordinate
      {{30, 0, 1920, 1440}, {1980, 1440}, {660, 480}, {10, 0, 640, 480}},          // 300%
      {{0, 0, 640, 480}, {0, 0}, {640, 480}, {0, 0, 640, 480}},                    // no size known yet
  };
  for (const Case& c : cases) {
    const SDL_Rect got = PixelsToWindow(c.picture, c.pixels, c.window);
    EXPECT_TRUE(got.x == c.expected.x && got.y == c.expected.y && got.w == c.expected.w && got.h == c.expected.h)
        << c.picture.x << "," << c.picture.y << " " << c.picture.w << "x" << c.picture.h << " in " << c.pixels.x << "x"
        << c.pixels.y << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
  // A click at the window coordinate of a screen pixel finds that pixel.
  const SDL_Rect inWindow = PixelsToWindow({640, 120, 2560, 1920}, {3840, 2160}, {1920, 1080});
  for (const SDL_Point screen : {SDL_Point{0, 0}, {639, 479}, {123, 456}}) {
    const SDL_Point back = WindowToScreen(ScreenToWindow(screen, inWindow), inWindow);
    EXPECT_TRUE(back.x == screen.x && back.y == screen.y) << screen.x << "," << screen.y;
  }
}

}  // namespace
}  // namespace zen
