// Writes GameState, Preferences and the interface values as one JSON object.
#include "frame/state_dump.h"

#include <cstdio>
#include <sstream>

#include "state/app.h"

namespace zen {

namespace {

// Builds the dump as text, member by member, in one string stream. StateJson owns the stream and
// lends it to a JsonObject, which keeps a reference, so the stream must outlive it. The
// constructor opens the object but no destructor closes it: Close has to be called once, after the
// last member and before the text is taken.
class JsonObject {
 public:
  explicit JsonObject(std::ostringstream& out) : out_(out) { out_ << "{"; }
  void Key(const char* name) {
    // The comma goes before a member, not after it, so the last one needs no special case.
    out_ << (first_ ? "\n  " : ",\n  ") << '"' << name << "\": ";
    first_ = false;
  }
  void Int(const char* name, long v) {
    Key(name);
    out_ << v;
  }
  void Real(const char* name, double v) {
    Key(name);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    out_ << buf;
  }
  void String(const char* name, const std::string& s) {
    Key(name);
    out_ << '"';
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        out_ << '\\' << c;
      } else if (c < 0x20 || c >= 0x7f) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out_ << buf;
      } else {
        out_ << c;
      }
    }
    out_ << '"';
  }
  template <typename Range>
  void IntArray(const char* name, const Range& values, int first, int last) {
    Key(name);
    out_ << '[';
    // Both ends are included, and a last below first, such as 1 to 0, writes [].
    for (int i = first; i <= last; ++i) out_ << (i > first ? "," : "") << values[i];
    out_ << ']';
  }
  // Columns 1..13, each of rows 1..9.
  template <typename CellGrid>
  void GridArray(const char* name, const CellGrid& grid) {
    Key(name);
    out_ << '[';
    // The whole grid is written whatever the GridType. JSON counts from 0, so [2][4] in the output
    // is column 3, row 5.
    for (int c = 1; c <= kMaxColumns; ++c) {
      out_ << (c > 1 ? "," : "") << '[';
      for (int r = 1; r <= kMaxRows; ++r) out_ << (r > 1 ? "," : "") << static_cast<int>(grid[c][r]);
      out_ << ']';
    }
    out_ << ']';
  }
  // The text goes in unescaped, so it has to be a complete JSON value.
  void Raw(const char* name, const std::string& json) {
    Key(name);
    out_ << json;
  }
  void Close() { out_ << "\n}\n"; }

 private:
  std::ostringstream& out_;
  bool first_ = true;
};

std::string PreferencesJson(const Preferences& p) {
  std::ostringstream o;
  o << "{\"ShowAllMoves\": " << p.ShowAllMoves << ", \"AskSaveChange\": " << p.AskSaveChange
    << ", \"EnableUndoRedo\": " << p.EnableUndoRedo << ", \"PatternCount\": " << p.PatternCount
    << ", \"HoleCount\": " << p.HoleCount << ", \"GridType\": " << p.GridType << "}";
  return o.str();
}

}  // namespace

std::string StateJson(const App& app) {
  const GameState& g = app.game;
  const InterfaceState& ui = app.ui;
  std::ostringstream out;
  JsonObject j(out);
  j.Int("GridType", StoredNumber(g.GridType));
  j.Int("PatternCount", g.PatternCount);
  j.Int("HoleCount", g.HoleCount);
  j.Int("TileCount", g.TileCount);
  j.Int("NextIndex", g.NextIndex);
  j.Int("RedoLimit", g.RedoLimit);
  j.Int("Score", g.Score);
  j.Int("BestScore", g.BestScore);
  j.Int("Solved", g.Solved);
  j.Int("GameOver", g.GameOver);
  j.GridArray("Board", g.Board);
  j.IntArray("Deal", g.Deal, 1, g.TileCount + 1);
  j.IntArray("StartCell", g.StartCell, 1, g.PatternCount);
  j.IntArray("HoleCell", g.HoleCell, 1, g.HoleCount);
  j.IntArray("FillOrder", g.FillOrder, 1, g.PatternCount);
  j.IntArray("ShapeOrder", g.ShapeOrder, 1, g.PatternCount);
  // The first PatternCount entries are left out, and the end is RedoLimit, not NextIndex: with
  // PatternCount 6 and RedoLimit 10, entries 7 to 10 are written; with RedoLimit 6, none.
  j.IntArray("MoveCell", g.MoveCell, g.PatternCount + 1, g.RedoLimit);
  j.IntArray("MoveLinks", g.MoveLinks, g.PatternCount + 1, g.RedoLimit);
  j.Real("StartTime", g.StartTime);
  j.Real("NowTime", g.NowTime);
  j.Real("LastMoveTime", g.LastMoveTime);
  j.Int("PossibleCount", g.PossibleCount);
  j.Int("PossibleDone", g.PossibleDone);
  j.Int("PossibleScanCol", g.PossibleScanCol);
  j.Int("PossibleScanRow", g.PossibleScanRow);
  j.Int("ShowAllState", static_cast<int>(g.ShowAllState));
  j.GridArray("Marks", g.Marks);
  j.Int("Changed", g.Changed);
  j.Int("AutoUsed", g.AutoUsed);
  j.String("GameFileName", g.GameFileName);
  // Nested under a key of its own, since GridType, PatternCount and HoleCount are also names in
  // the outer object.
  j.Raw("Preferences", PreferencesJson(app.prefs));
  j.Int("KeyboardMode", ui.Input == InputMode::Keyboard ? 1 : 0);
  j.Int("NoMouse", ui.NoMouse);
  j.Int("SoundOn", ui.SoundOn);
  j.Int("PointerX", ui.PointerX);
  j.Int("PointerY", ui.PointerY);
  j.Int("PointerStepX", ui.PointerStepX);
  j.Int("PointerStepY", ui.PointerStepY);
  j.Int("PointerDrawn", ui.PointerDrawn);
  j.String("MessageText", ui.MessageText);
  j.Real("ShownTime", ui.ShownTime);
  j.Close();
  return out.str();
}

}  // namespace zen
