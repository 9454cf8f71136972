// Drawing the title emblem from its tables.
#include "dialogs/emblem.h"

#include "screen/screen.h"

namespace zen {

void DrawEmblem(Screen& s) {
  for (const EmblemSegment& g : kEmblemOutlines) s.Line(g.x1, g.y1, g.x2, g.y2, 15);
  for (int radius : kEmblemRadii) {
    for (const EmblemArc& a : kEmblemArcs) s.Arc(a.cx, a.cy, radius, 15, a.start, a.end);
  }
  for (const EmblemFill& f : kEmblemFills) {
    for (const auto& p : f.points) s.FloodFill(p[0], p[1], f.colour, 15);
  }
}

}  // namespace zen
