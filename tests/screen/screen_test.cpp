// Tests of the software screen: palette, text printing, lines, boxes, arcs and flood fill.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <queue>
#include <utility>
#include <vector>

#include "screen/font.h"

namespace zen {
namespace {

using Point = std::pair<int, int>;

// Pixels are gathered row by row from the top, so the first entry is the leftmost lit pixel of the
// highest lit row. Lit means any colour but 0, so something drawn in colour 0 is not found.
std::vector<Point> LitPixels(const Screen& s) {
  std::vector<Point> lit;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (s.Pixel(x, y) != 0) lit.emplace_back(x, y);
  return lit;
}

// Counts over the whole screen, so a test that expects an exact number also catches pixels painted
// in the wrong place.
int CountColour(const Screen& s, int colour) {
  int n = 0;
  for (auto p : s.Pixels()) n += p == colour;
  return n;
}

// True when the lit pixels form one 8-connected piece.
bool EightConnected(const Screen& s) {
  const auto lit = LitPixels(s);
  // A blank screen counts as connected, so callers also check that certain pixels are lit.
  if (lit.empty()) return true;
  std::vector<bool> seen(kScreenWidth * kScreenHeight);
  std::queue<Point> todo;
  todo.push(lit.front());
  // A pixel is marked when it is queued, not when it is taken out. Each one therefore enters the
  // queue once, and reached can equal the number of lit pixels only if the search found them all.
  seen[lit.front().second * kScreenWidth + lit.front().first] = true;
  size_t reached = 0;
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    ++reached;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        // This test has to come before the lookup in seen: a neighbour off the screen reads as 0
        // and is skipped here, while its index would be wrong or out of range.
        if (s.Pixel(nx, ny) == 0) continue;  // also off the screen
        if (seen[ny * kScreenWidth + nx]) continue;
        seen[ny * kScreenWidth + nx] = true;
        todo.push({nx, ny});
      }
  }
  return reached == lit.size();
}

// A new Screen is in text mode; switching it gives the tests a blank screen, the default palette
// and drawing colour 15.
Screen GraphicsScreen() {
  Screen s;
  s.SetGraphicsMode();
  return s;
}

TEST(Palette, DefaultIsTheVgaPaletteInSixBitForm) {
  // An entry is blue * 65536 + green * 256 + red, each component running from 0 to 63. Brown, for
  // example, is green 21 and red 42 with no blue.
  const auto& p = Screen::DefaultPalette();
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 42 * 65536);     // blue
  EXPECT_EQ(p[4], 42);             // red
  EXPECT_EQ(p[6], 21 * 256 + 42);  // brown
  EXPECT_EQ(p[8], 21 * 65536 + 21 * 256 + 21);
  EXPECT_EQ(p[14], 21 * 65536 + 63 * 256 + 63);  // yellow
  EXPECT_EQ(p[15], 63 * 65536 + 63 * 256 + 63);
}

TEST(Palette, RgbScalesEachComponentAndRounds) {
  // Each component is scaled by 255 / 63 and rounded to the nearest integer. 6440 is 25 * 256 +
  // 40, so red is 40 * 255 / 63 = 161.9, giving 162, and green is 101.2, giving 101. The last case
  // has three different components, so swapped channels would show.
  struct Case {
    std::int32_t value;
    std::array<std::uint8_t, 3> rgb;
  } cases[] = {
      {0, {0, 0, 0}},
      {4144959, {255, 255, 255}},
      {6440, {162, 101, 0}},    // red 40, green 25
      {2621440, {0, 0, 162}},   // blue 40
      {1315860, {81, 81, 81}},  // 20 each: 80.95 rounds up
      {21 * 65536 + 1 * 256 + 2, {8, 4, 85}},
  };
  Screen s = GraphicsScreen();
  for (const auto& c : cases) {
    s.SetPaletteEntry(3, c.value);
    EXPECT_EQ(s.PaletteEntry(3), c.value);
    EXPECT_EQ(s.Rgb(3), c.rgb) << c.value;
  }
}

TEST(Palette, ChangesBumpVersionAndGraphicsModeRestoresDefaults) {
  Screen s = GraphicsScreen();
  EXPECT_EQ(s.Colour(), 15);
  auto v = s.Version();
  s.SetPaletteEntry(15, 0);
  EXPECT_GT(s.Version(), v);
  EXPECT_EQ(s.Rgb(15), (std::array<std::uint8_t, 3>{0, 0, 0}));
  // Attributes run from 0 to 15, so these two calls sit just outside either end of the table.
  s.SetPaletteEntry(16, 5);  // no such attribute
  s.SetPaletteEntry(-1, 5);
  // Colour 4 and the black entry 15 are both set before the mode call, which must put both back to
  // their defaults.
  s.SetColour(4);
  s.SetGraphicsMode();
  EXPECT_EQ(s.PaletteEntry(15), Screen::DefaultPalette()[15]);
  EXPECT_EQ(s.Colour(), 15);
  std::array<std::int32_t, 16> table{};
  table[7] = 2631720;
  s.SetPalette(table);
  EXPECT_EQ(s.PaletteEntry(7), 2631720);
  s.RestoreDefaultPalette();
  EXPECT_EQ(s.PaletteEntry(7), Screen::DefaultPalette()[7]);
}

TEST(ColourSets, TheSafeSetShowsOtherFillColoursAndKeepsTheEntries) {
  Screen s = GraphicsScreen();
  constexpr std::int32_t kRed = 63, kWhite = 4144959, kGrey = 1315860;
  s.SetPaletteEntry(9, kRed);
  s.SetPaletteEntry(15, kWhite);
  s.SetPaletteEntry(8, kGrey);
  s.SetPaletteEntry(4, 42);  // a red the game never installs
  // The colour shown before the switch; the last check needs it to prove that going back to the
  // game set restores it exactly. The pending palette flag is taken next, so that a later true can
  // only come from SetColourSet.
  const auto gameRed = s.Rgb(9);
  (void)s.TakePaletteSet();
  const auto v = s.Version();
  s.SetColourSet(ColourSet::Safe);
  // Every backend redraws all its colours when the palette was set.
  EXPECT_TRUE(s.TakePaletteSet());
  EXPECT_GT(s.Version(), v);
  // The set alters what Rgb returns, not the stored entry. Of the four entries checked, only 9
  // looks different: white, grey and the red of 42 in entry 4 keep their plain scaled values, 42 *
  // 255 / 63 being 170.
  EXPECT_NE(s.Rgb(9), gameRed);
  EXPECT_EQ(s.PaletteEntry(9), kRed);
  EXPECT_EQ(s.Rgb(15), (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(s.Rgb(8), (std::array<std::uint8_t, 3>{81, 81, 81}));
  EXPECT_EQ(s.Rgb(4), (std::array<std::uint8_t, 3>{170, 0, 0}));
  // The same set again changes nothing a backend must send.
  const auto w = s.Version();
  s.SetColourSet(ColourSet::Safe);
  // False here relies on the earlier TakePaletteSet having cleared the flag as it read it.
  EXPECT_FALSE(s.TakePaletteSet());
  EXPECT_EQ(s.Version(), w);
  s.SetColourSet(ColourSet::Game);
  EXPECT_EQ(s.Rgb(9), gameRed);
}

TEST(ColourSets, NamesReadBackAndNothingElseIsASet) {
  for (const ColourSet set : {ColourSet::Game, ColourSet::Safe}) {
    EXPECT_EQ(ColourSetNamed(ColourSetName(set)), set);
    EXPECT_NE(OtherColourSet(set), set);
  }
  // Matching is exact: a capital letter or a trailing blank is enough to make a name unknown.
  for (const char* name : {"", "Safe", "SAFE", "safe ", "default"})
    EXPECT_EQ(ColourSetNamed(name), std::nullopt) << name;
}

TEST(Font, PrintableCharactersAndCheckMarkHaveGlyphs) {
  auto blank = [](unsigned char c) {
    for (auto row : Cp437Glyph(c))
      if (row) return false;
    return true;
  };
  // The range starts at 33 because 32 is the space, whose glyph is expected to be blank.
  for (int c = 33; c <= 126; ++c) EXPECT_FALSE(blank(static_cast<unsigned char>(c))) << c;
  EXPECT_FALSE(blank(251));
  EXPECT_FALSE(blank(196));  // a box-drawing line
  EXPECT_TRUE(blank(' '));
}

// The cell (row, col) in the 8x16 grid.
bool CellHolds(const Screen& s, int row, int col, int colour) {
  // True needs at least one pixel of the colour and nothing else but 0 in the cell, so an empty
  // cell fails, and so does one where an older background shows through. Rows and columns count
  // from 1: row 3, column 5 covers y 32 to 47 and x 32 to 39.
  bool any = false;
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 8 * (col - 1); x < 8 * col; ++x) {
      int p = s.Pixel(x, y);
      if (p != 0 && p != colour) return false;
      any |= p == colour;
    }
  return any;
}

TEST(Print, PaintsWholeCellsAndAdvances) {
  Screen s = GraphicsScreen();
  // A background of 5 makes the wiping visible, since on a black screen an unpainted cell
  // background would look the same as a painted one.
  s.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 5);
  s.SetColour(14);
  s.Locate(3, 5);
  s.Print("A ");
  EXPECT_EQ(s.CursorRow(), 3);
  EXPECT_EQ(s.CursorCol(), 7);
  EXPECT_TRUE(CellHolds(s, 3, 5, 14));
  // The blank wipes its cell to colour 0.
  for (int y = 32; y < 48; ++y)
    for (int x = 40; x < 48; ++x) ASSERT_EQ(s.Pixel(x, y), 0);
  // These four pixels lie just outside the two printed cells, which span x 32 to 47 and y 32 to
  // 47: left, right, above and below.
  EXPECT_EQ(s.Pixel(31, 32), 5);
  EXPECT_EQ(s.Pixel(48, 32), 5);
  EXPECT_EQ(s.Pixel(32, 31), 5);
  EXPECT_EQ(s.Pixel(32, 48), 5);
  s.NewLine();
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(Print, WrapsAfterColumn80) {
  Screen s = GraphicsScreen();
  s.Locate(4, 79);
  s.Print("xy");
  // The cursor moves on as soon as column 80 is painted, without waiting for the next character.
  EXPECT_EQ(s.CursorRow(), 5);
  EXPECT_EQ(s.CursorCol(), 1);
  s.Print("z");
  EXPECT_TRUE(CellHolds(s, 4, 79, 15));
  EXPECT_TRUE(CellHolds(s, 4, 80, 15));
  EXPECT_TRUE(CellHolds(s, 5, 1, 15));
  EXPECT_EQ(s.CursorCol(), 2);
}

TEST(Print, NeverPaintsOffTheScreen) {
  Screen s = GraphicsScreen();
  s.Locate(30, 80);
  s.Print("XY");  // Y would be on row 31
  EXPECT_TRUE(CellHolds(s, 30, 80, 15));
  // Row 30 is the last, as 480 / 16 = 30, and its column 80 covers x 632 to 639 and y 464 to 479.
  // Any lit pixel outside that corner would belong to the Y.
  const auto lit = LitPixels(s);
  for (auto [x, y] : lit) {
    EXPECT_GE(x, 632);
    EXPECT_GE(y, 464);
  }
  s.Clear();
  auto v = s.Version();
  // The pairs are row and column, not x and y. Each has at least one of them outside 1 to 30 or 1
  // to 80, and printing there must not even bump the version.
  for (auto [row, col] : std::vector<Point>{{31, 1}, {0, 5}, {-3, 2}, {5, 0}, {5, -10}, {40, 90}}) {
    s.Locate(row, col);
    s.Print("W");
  }
  EXPECT_TRUE(LitPixels(s).empty());
  EXPECT_EQ(s.Version(), v);
}

TEST(Print, TextModeWritesToStandardOutputOnly) {
  Screen s;  // starts in text mode
  ASSERT_TRUE(s.InTextMode());
  // Capturing has to start before Print, or the text would go to the real output and the
  // comparison would see none of it.
  testing::internal::CaptureStdout();
  s.Print("Zendrilo requires VGA.");
  s.NewLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zendrilo requires VGA.\n");
  EXPECT_TRUE(LitPixels(s).empty());
  s.SetGraphicsMode();
  EXPECT_FALSE(s.InTextMode());
  s.SetTextMode();
  EXPECT_TRUE(s.InTextMode());
}

TEST(Lines, InclusiveEndpointsAndOnePixelPerStep) {
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 20, 10},     {20, 30, 20, 5}, {5, 5, 17, 9},       {40, 2, 30, 50},
               {100, 100, 100, 100}, {7, 60, 0, 53},  {300, 200, 250, 215}};
  for (const auto& c : cases) {
    Screen s = GraphicsScreen();
    s.Line(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(s.Pixel(c.x1, c.y1), 9);
    EXPECT_EQ(s.Pixel(c.x2, c.y2), 9);
    // The longer of the two distances sets the number of steps. From (5,5) to (17,9) that is 12
    // steps and 13 pixels, so a doubled or missing pixel changes the count.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(CountColour(s, 9), steps + 1) << c.x1 << "," << c.y1;
    EXPECT_TRUE(EightConnected(s));
    const bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    for (auto [x, y] : LitPixels(s)) {
      // Each pixel lies within half a pixel of the true line, measured across it.
      const double t = steps == 0 ? 0 : xMajor ? double(x - c.x1) / (c.x2 - c.x1) : double(y - c.y1) / (c.y2 - c.y1);
      ASSERT_GE(t, 0);
      ASSERT_LE(t, 1);
      // Because t follows the longer axis, one of the two differences is zero apart from rounding,
      // and the sum is the offset along the other axis. At x = 8 on the line from (5,5) to (17,9),
      // t is 0.25 and the true y is 6.
      const double ex = c.x1 + t * (c.x2 - c.x1), ey = c.y1 + t * (c.y2 - c.y1);
      EXPECT_LE(std::abs(ex - x) + std::abs(ey - y), 0.5 + 1e-9);
    }
  }
}

TEST(Lines, ClippedPerPixelAndFarOffLinesAreCheap) {
  Screen s = GraphicsScreen();
  s.Line(-10, -10, 700, 700, 3);
  // Of the 711 pixels of this diagonal, only those with both coordinates from 0 to 479 are on the
  // screen.
  EXPECT_EQ(CountColour(s, 3), 480);
  EXPECT_EQ(s.Pixel(0, 0), 3);
  EXPECT_EQ(s.Pixel(479, 479), 3);
  // The distance between these ends does not fit in an int, and stepping through every pixel would
  // take billions of steps, yet all of row 7 must be drawn.
  s.Line(INT_MIN, 7, INT_MAX, 7, 4);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(s.Pixel(x, 7), 4);
  s.Line(INT_MIN, INT_MIN, INT_MAX, INT_MIN + 5, 6);  // nowhere near the screen
  EXPECT_EQ(CountColour(s, 6), 0);
  s.Line(5, 5, 5, 5);  // the current colour
  EXPECT_EQ(s.Pixel(5, 5), 15);
}

TEST(Boxes, OutlineAndFillIncludeBothCornersInAnyOrder) {
  Screen s = GraphicsScreen();
  s.Box(20, 15, 10, 10, 2);
  // The box is 11 wide and 6 high: two full rows of 11, plus two sides of 4 once the corners are
  // counted with the rows.
  EXPECT_EQ(CountColour(s, 2), 2 * 11 + 2 * 4);
  for (auto [x, y] : std::vector<Point>{{10, 10}, {20, 10}, {10, 15}, {20, 15}}) EXPECT_EQ(s.Pixel(x, y), 2);
  EXPECT_EQ(s.Pixel(15, 12), 0);

  s.Clear();
  s.FillBox(20, 10, 10, 15, 7);
  EXPECT_EQ(CountColour(s, 7), 11 * 6);
  EXPECT_EQ(s.Pixel(10, 10), 7);
  EXPECT_EQ(s.Pixel(20, 15), 7);
  EXPECT_EQ(s.Pixel(21, 15), 0);
  EXPECT_EQ(s.Pixel(20, 16), 0);

  s.Clear();
  s.FillBox(-100, -100, 5, 5, 1);
  s.FillBox(635, 470, 9000, 9000, 1);
  s.Box(-5, -5, 700, 500, 8);  // entirely off the screen
  // The first box is cut to 6 x 6 pixels at the top left, the second to 5 x 10 at the bottom
  // right.
  EXPECT_EQ(CountColour(s, 1), 36 + 5 * 10);
  EXPECT_EQ(CountColour(s, 8), 0);
}

// Slightly less than pi, so arcs built from it stop a little short of the exact half or full turn,
// and their end pixels must still be reached.
const float kStoredPi = 3.14159f;

TEST(Arcs, EndPointsAndConnectivity) {
  const float half = kStoredPi / 2, threeHalves = 3 * kStoredPi / 2;
  // Angles are in radians and grow anticlockwise, while screen y grows downwards; an end smaller
  // than the start wraps through 0. In the last case 0.3 gives x = 100 + 50 * 0.955 = 147.8 and y
  // = 100 - 50 * 0.296 = 85.2, hence (148, 85).
  struct Case {
    int cx, cy, r;
    float start, end;
    Point from, to;
  } cases[] = {
      {284, 171, 33, 0, kStoredPi, {317, 171}, {251, 171}},
      {356, 309, 33, kStoredPi, 2 * kStoredPi, {323, 309}, {389, 309}},
      {251, 204, 33, half, threeHalves, {251, 171}, {251, 237}},
      {389, 276, 33, threeHalves, half, {389, 309}, {389, 243}},
      {284, 171, 3, 0, kStoredPi, {287, 171}, {281, 171}},
      {389, 204, 3, threeHalves, half, {389, 207}, {389, 201}},
      {100, 100, 50, 0.3f, 0.2f, {148, 85}, {149, 90}},  // nearly a full turn
  };
  for (const auto& c : cases) {
    Screen s = GraphicsScreen();
    s.Arc(c.cx, c.cy, c.r, 15, c.start, c.end);
    EXPECT_EQ(s.Pixel(c.from.first, c.from.second), 15) << c.cx << "," << c.cy << " r" << c.r;
    EXPECT_EQ(s.Pixel(c.to.first, c.to.second), 15) << c.cx << "," << c.cy << " r" << c.r;
    EXPECT_TRUE(EightConnected(s)) << c.cx << "," << c.cy << " r" << c.r;
    for (auto [x, y] : LitPixels(s)) {
      const double d = std::hypot(x - c.cx, y - c.cy);
      EXPECT_NEAR(d, c.r, 1.0);
    }
  }
}

TEST(Arcs, RunAnticlockwiseFromStartToEnd) {
  Screen s = GraphicsScreen();
  s.Arc(200, 200, 40, 15, 0, kStoredPi);  // upper half: y up is screen y down
  for (auto [x, y] : LitPixels(s)) EXPECT_LE(y, 200);
  s.Clear();
  s.Arc(200, 200, 40, 15, 3 * kStoredPi / 2, kStoredPi / 2);  // wraps through 0: right half
  for (auto [x, y] : LitPixels(s)) EXPECT_GE(x, 200);
  // The loop above would also pass with nothing lit; this pixel at angle 0 shows that the arc
  // really went through the right side.
  EXPECT_EQ(s.Pixel(240, 200), 15);
}

TEST(Arcs, FullCircleIsRoundAndClosed) {
  Screen s = GraphicsScreen();
  s.Circle(100, 120, 20, 11);
  for (auto [x, y] : std::vector<Point>{{120, 120}, {80, 120}, {100, 100}, {100, 140}}) EXPECT_EQ(s.Pixel(x, y), 11);
  EXPECT_TRUE(EightConnected(s));
  // The extremes start at the opposite edges, so the first lit pixel replaces them.
  int top = 480, bottom = 0, left = 640, right = 0;
  for (auto [x, y] : LitPixels(s)) {
    top = std::min(top, y), bottom = std::max(bottom, y);
    left = std::min(left, x), right = std::max(right, x);
  }
  EXPECT_EQ(std::make_pair(top, bottom), std::make_pair(100, 140));
  EXPECT_EQ(std::make_pair(left, right), std::make_pair(80, 120));
  // Closed: a fill from the centre stays inside.
  s.FloodFill(100, 120, 4, 11);
  EXPECT_EQ(s.Pixel(0, 0), 0);
  // The outline is about one pixel thick and centred on radius 20, so the inside reaches to about
  // 19.5: some 1195 pixels, with 60 allowed for the jagged edge.
  EXPECT_NEAR(CountColour(s, 4), 3.14159 * 19.5 * 19.5, 60);

  s.Clear();
  s.Circle(320, 240, 0, 5);
  // Radius 0 paints a single pixel. The count must still be 1 after the calls below, which use a
  // negative radius, a centre far away, a huge radius and an angle that is not a number.
  EXPECT_EQ(CountColour(s, 5), 1);
  s.Circle(320, 240, -3, 5);
  s.Circle(INT_MAX, INT_MIN, 100, 5);
  s.Circle(320, 240, INT_MAX, 5);
  s.Arc(320, 240, 10, 5, NAN, 1);
  EXPECT_EQ(CountColour(s, 5), 1);
}

TEST(FloodFill, FillsTheEnclosedRegionOnly) {
  Screen s = GraphicsScreen();
  s.Box(10, 10, 30, 20, 15);
  // Only the border colour stops the fill, not a change from the colour it started on.
  s.SetPixel(15, 15, 6);  // other colours inside are filled over
  s.FloodFill(15, 14, 4, 15);
  EXPECT_EQ(CountColour(s, 4), 19 * 9);
  EXPECT_EQ(CountColour(s, 15), 2 * 21 + 2 * 9);
  EXPECT_EQ(CountColour(s, 0), kScreenWidth * kScreenHeight - 21 * 11);
}

TEST(FloodFill, StartOnBorderFillsNothing) {
  Screen s = GraphicsScreen();
  s.Box(10, 10, 30, 20, 15);
  auto before = s.Pixels();
  // The later two starts are just off the left and right edges; comparing the whole screen shows
  // that none of the three calls painted anything.
  s.FloodFill(10, 10, 4, 15);
  s.FloodFill(-1, 5, 4, 15);
  s.FloodFill(640, 5, 4, 15);
  EXPECT_EQ(s.Pixels(), before);
}

TEST(FloodFill, IsFourConnected) {
  Screen s = GraphicsScreen();
  s.Line(0, 10, 10, 0, 15);  // a diagonal: 8-connected, so it holds a 4-connected fill
  s.FloodFill(0, 0, 2, 15);
  // The rows above the line hold 10, 9, down to 1 pixels, 55 in all. A fill that also stepped
  // diagonally would slip through the line.
  EXPECT_EQ(CountColour(s, 2), 55);  // x + y < 10
  s.Clear();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = (y % 2); x < kScreenWidth; x += 2) s.SetPixel(x, y, 15);
  // The border pixels form a chequerboard where x + y is even, so all neighbours of (1,0) above,
  // below and beside it that are on the screen are border.
  s.FloodFill(1, 0, 2, 15);
  EXPECT_EQ(CountColour(s, 2), 1);
}

TEST(FloodFill, FillColourEqualToBorderOrAlreadyPresentEnds) {
  Screen s = GraphicsScreen();
  s.Box(10, 10, 30, 20, 15);
  s.FloodFill(20, 15, 15, 15);
  EXPECT_EQ(CountColour(s, 15), 21 * 11);
  s.Clear();
  s.FillBox(0, 0, 100, 100, 3);
  // The start is inside a square that already has the fill colour, and the fill must still cross
  // it and reach the rest of the screen. A pixel holding the fill colour therefore cannot be taken
  // as already visited.
  s.FloodFill(50, 50, 3, 15);
  EXPECT_EQ(CountColour(s, 3), kScreenWidth * kScreenHeight);
}

TEST(FloodFill, WholeScreenAndSerpentineDoNotExhaustTheStack) {
  Screen s = GraphicsScreen();
  s.FloodFill(320, 240, 3, 15);
  EXPECT_EQ(CountColour(s, 3), kScreenWidth * kScreenHeight);
  // Walls at every even column, open alternately at the bottom and the top.
  s.Clear();
  // The walls leave corridors one pixel wide at the odd columns, joined into a single winding
  // path. A fill that recursed per pixel could go over 150,000 calls deep here.
  for (int x = 0; x < kScreenWidth; x += 2) {
    if ((x / 2) % 2 == 0)
      s.Line(x, 0, x, kScreenHeight - 2, 15);
    else
      s.Line(x, 1, x, kScreenHeight - 1, 15);
  }
  const int walls = CountColour(s, 15);
  s.FloodFill(1, 0, 9, 15);
  // Every pixel that is not a wall must be reached, including the last corridor, at x = 639, and
  // the gap at the end of each wall.
  EXPECT_EQ(CountColour(s, 9), kScreenWidth * kScreenHeight - walls);
}

}  // namespace
}  // namespace zen
