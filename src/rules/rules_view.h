// The seam between the game rules and the screen: what the rules tell the drawing layer, and when.
//
// The rules never draw, sound or read the clock themselves. Every procedure that changes the
// board takes a RulesView and calls it at the point where the game's own order draws:
//
//   BoardClick:   LegalityTest -> PlayEffect(Links) -> Score, Changed, record the move,
//                 Board = tile, NextIndex += 1 -> DrawCell(c, r) -> [marks on: MarksOff, one
//                 DrawMark per marked cell] -> RestartCount -> ShowCounts -> DrawNextTile ->
//                 LastMoveTime -> [marks were on: ToggleShowAll: DrawMark per legal cell,
//                 ShowPossible when the count was in progress]
//   UndoMove / RedoMove: the same from the board change on (no PlayEffect; the command plays 7/8).
//   RunAutoMove:  see auto_move.h; it adds the clock and input of AutoMoveHost.
//
// DrawMark(c, r) is called after the rules have set Marks[c][r] to ShowAllState: a view draws a
// mark when ShowAllState is On and redraws the cell (removing the mark) when it is Off. DrawCell
// reads Board[c][r] as it is at the call. The default of every call does nothing, so tests and
// benchmarks can pass a plain RulesView.
#pragma once

namespace zen {

class RulesView {
 public:
  virtual ~RulesView() = default;
  virtual void DrawCell(int /*c*/, int /*r*/) {}
  virtual void DrawMark(int /*c*/, int /*r*/) {}
  virtual void DrawNextTile() {}
  virtual void ShowCounts() {}
  virtual void ShowPossible() {}
  // The link tone of a placement (sound 1..6); the view stays silent when sound is off.
  virtual void PlayEffect(int /*effect*/) {}
};

}  // namespace zen
