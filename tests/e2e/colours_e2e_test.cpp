// The tiles' colours as players with every kind of colour vision see them: a shot of a fresh
// board, which holds one tile of each of the six fills, read back from its PNG palette and
// simulated for missing red, green and blue cones (Machado, Oliveira and Fernandes 2009, full
// severity, in linear RGB), then compared in CIELAB (the 1976 distance).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "plan.h"
#include "rules/board.h"

namespace zen::e2e {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

struct Vision {
  const char* name;
  Matrix simulation;  // applied to linear RGB
};

const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The closest two colours may come, for every eye.
constexpr double kLeastDistance = 30.0;

double Linear(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// sRGB (D65) as this eye sees it, in CIELAB.
Lab SeenAs(const RgbColour& rgb, const Vision& vision) {
  std::array<double, 3> lin{Linear(rgb[0]), Linear(rgb[1]), Linear(rgb[2])};
  std::array<double, 3> s{};
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    for (int j = 0; j < 3; ++j) v += vision.simulation[i][j] * lin[j];
    s[i] = std::clamp(v, 0.0, 1.0);
  }
  const double x = 0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2];
  const double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
  const double z = 0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2];
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Distance(const Lab& a, const Lab& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Cell geometry of the hex board (the default preferences).
int CellLeft(CellCode cell) { return CellMiddleX(1, cell) - 16; }
int CellTop(CellCode cell) { return CellMiddleY(1, cell) - 16; }

// What a fresh board shows: for each fill, the attributes that cover at least two fifths of its
// tile (the blue fill's checks are half white), and the board's background: the well between
// the cells and an empty cell.
struct BoardColours {
  std::map<int, std::set<int>> fills;  // fill -> attributes
  std::set<int> background;
};

BoardColours ReadBoard(const IndexedImage& shot, const GameState& gs) {
  BoardColours out;
  const int n = gs.PatternCount;
  for (int e = 1; e <= n; ++e) {
    const CellCode cell = gs.StartCell[e];
    std::map<int, int> count;
    int total = 0;
    for (int y = CellTop(cell); y < CellTop(cell) + 32; ++y)
      for (int x = CellLeft(cell); x < CellLeft(cell) + 32; ++x) {
        const int a = PixelAt(shot, x, y);
        if (a == 0) continue;  // cut away by the tile's shape
        ++count[a];
        ++total;
      }
    for (const auto& [attribute, pixels] : count)
      if (5 * pixels >= 2 * total) out.fills[TileFill(gs.Deal[e], n)].insert(attribute);
  }
  out.background.insert(PixelAt(shot, 70, 240));  // inside the board's frame, left of every cell
  ForEachCell(gs, [&](int c, int r) {
    if (gs.Board[c][r] == 0 && out.background.size() < 2)
      out.background.insert(PixelAt(shot, CellMiddleX(1, MakeCell(c, r)), CellMiddleY(1, MakeCell(c, r))));
  });
  return out;
}

struct Closest {
  double fills = 1e9;       // the two closest colours of different fills
  double background = 1e9;  // a fill's colour and the background
};

Closest ClosestFor(const IndexedImage& shot, const BoardColours& board, const Vision& vision) {
  Closest closest;
  const auto seen = [&](int attribute) { return SeenAs(shot.palette.at(attribute), vision); };
  for (const auto& [fill, colours] : board.fills) {
    for (const auto& [other, otherColours] : board.fills) {
      if (other <= fill) continue;
      for (const int a : colours)
        for (const int b : otherColours) closest.fills = std::min(closest.fills, Distance(seen(a), seen(b)));
    }
    for (const int a : colours)
      for (const int b : board.background)
        closest.background = std::min(closest.background, Distance(seen(a), seen(b)));
  }
  return closest;
}

RunResult BoardShot(const char* colours) {
  return RunScript("key Enter\nwait 1\nshot board.png\n", {"--seed", "11", "--colours", colours});
}

TEST(Colours, TheSafeFillsStayApartForEveryEyeAndTheGameOnesDoNot) {
  const GameState gs = DealLikeTheGame(11, Preferences{});
  const auto safeRun = BoardShot("safe");
  const auto gameRun = BoardShot("game");
  ASSERT_EQ(safeRun.status, 0) << safeRun.err;
  ASSERT_EQ(gameRun.status, 0) << gameRun.err;
  const IndexedImage safe = safeRun.Shot("board.png");
  const IndexedImage game = gameRun.Shot("board.png");

  // The same pixels, patterns and all: only the colours of the palette differ.
  EXPECT_EQ(safe.pixels, game.pixels);
  EXPECT_NE(safe.palette, game.palette);

  const BoardColours board = ReadBoard(safe, gs);
  ASSERT_EQ(board.fills.size(), 6u);
  ASSERT_EQ(board.background.size(), 2u);
  double worstGame = 1e9;
  for (const Vision& vision : kVisions) {
    SCOPED_TRACE(vision.name);
    const Closest s = ClosestFor(safe, board, vision);
    EXPECT_GE(s.fills, kLeastDistance);
    EXPECT_GE(s.background, kLeastDistance);
    const Closest g = ClosestFor(game, board, vision);
    worstGame = std::min(worstGame, g.fills);
    std::printf("%s: closest fills %.1f (game colours %.1f), closest to the background %.1f\n", vision.name, s.fills,
                g.fills, s.background);
  }
  // The game's own colours run together for some eye: the measure tells.
  EXPECT_LT(worstGame, kLeastDistance);
}

}  // namespace
}  // namespace zen::e2e
