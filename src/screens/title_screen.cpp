// The title screen: greeting in rainbow letters, version, credits and the emblem of four
// woven bands drawn from lines, arcs and flood fills.
#include "screens/title_screen.h"

#include "frame/app.h"

namespace zen {

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// The cell edges that stay visible after the weaving, in drawing order.
constexpr Segment kOutlines[] = {
    {287, 207, 287, 171}, {287, 171, 251, 171}, {287, 201, 251, 201}, {251, 201, 251, 243},
    {251, 243, 287, 243}, {281, 201, 281, 243}, {287, 237, 287, 279}, {317, 237, 317, 279},
    {287, 273, 251, 273}, {251, 273, 251, 309}, {281, 273, 281, 309}, {281, 309, 323, 309},
    {323, 309, 323, 273}, {281, 279, 323, 279}, {317, 273, 359, 273}, {317, 243, 359, 243},
    {353, 273, 353, 309}, {353, 309, 389, 309}, {353, 279, 389, 279}, {389, 279, 389, 237},
    {389, 237, 353, 237}, {359, 279, 359, 237}, {353, 243, 353, 201}, {323, 243, 323, 201},
    {353, 207, 389, 207}, {389, 207, 389, 171}, {359, 207, 359, 171}, {359, 171, 317, 171},
    {317, 171, 317, 207}, {359, 201, 317, 201}, {323, 207, 281, 207}, {323, 237, 281, 237},
};

// One band's colour and four seed points, one in each cell of the grid where that band lies on
// top.
struct Fill {
  int colour;
  int points[4][2];
};

// The sixteen seeds cover a 4 by 4 grid with a 36-pixel step from (252, 172), each cell once. A
// seed must lie off the outlines: (252, 172) is one pixel inside the corner at (251, 171).
constexpr Fill kFills[] = {
    {11, {{252, 172}, {288, 208}, {324, 172}, {360, 208}}},
    {13, {{252, 244}, {288, 280}, {324, 244}, {360, 280}}},
    {9, {{288, 172}, {252, 208}, {288, 244}, {252, 280}}},
    {12, {{360, 172}, {324, 208}, {360, 244}, {324, 280}}},
};

// The fills come last because they spread until they meet colour 15; a gap in the lines or arcs
// would let a colour run into its neighbours. The whole emblem spans 218..422 by 138..342, centred
// on (320, 240).
void DrawEmblem(Screen& s) {
  for (const Segment& g : kOutlines) s.Line(g.x1, g.y1, g.x2, g.y2, 15);

  const float pi = 3.14159f;
  const double half = pi / 2.0;
  const double threeHalf = 3.0 * pi / 2.0;
  struct ArcSpec {
    int cx, cy;
    double start, end;
  };
  // Angles run counterclockwise from the right, so the last two arcs, starting at threeHalf and
  // ending at half, pass through 0 and bulge right.
  const ArcSpec arcs[] = {
      {284, 171, 0, pi},         {356, 171, 0, pi},         {284, 309, pi, 2.0 * pi}, {356, 309, pi, 2.0 * pi},
      {251, 204, half, threeHalf}, {251, 276, half, threeHalf}, {389, 204, threeHalf, half},
      {389, 276, threeHalf, half},
  };
  // Both edges of each loop: around x = 284, radius 33 meets the outlines at 251 and 317, radius 3
  // at 281 and 287.
  for (int radius : {33, 3}) {
    for (const ArcSpec& a : arcs) s.Arc(a.cx, a.cy, radius, 15, a.start, a.end);
  }

  for (const Fill& f : kFills) {
    for (const auto& p : f.points) s.FloodFill(p[0], p[1], f.colour, 15);
  }
}

}  // namespace

void ShowTitleScreen(App& app) {
  Screen& s = app.screen;
  s.Clear();

  s.Locate(2, 32);
  s.SetColour(15);
  s.Print("Welcome to ");
  static constexpr int kLetterColours[8] = {9, 1, 10, 11, 12, 4, 13, 14};
  static constexpr char kName[] = "ZENDRILO";
  for (int i = 0; i < 8; ++i) {
    s.SetColour(kLetterColours[i]);
    // The length of 1 matters: a plain pointer would print the rest of the name too.
    s.Print(std::string_view(&kName[i], 1));
  }
  s.SetColour(15);
  s.Print(".  ");
  s.NewLine();

  s.SetColour(7);
  s.Locate(3, 33);
  s.Print("DOS version 1.082");
  s.NewLine();

  s.SetColour(15);
  s.Locate(4, 30);
  s.Print("Copyright 2026 Morvanta.");
  s.NewLine();
  s.NewLine();

  s.Locate(27, 24);
  s.Print("This program may be freely copied.");
  s.NewLine();

  DrawEmblem(s);
  // DrawControl draws an enabled control in the current colour, so 15 is left set.
  s.SetColour(15);
}

}  // namespace zen
