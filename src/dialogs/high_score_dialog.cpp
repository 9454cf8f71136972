// HighScoreDialog: the result kept for the current settings, with OK and Erase.
#include "dialogs/high_score_dialog.h"

#include <string>

#include "dialogs/high_score_table.h"
#include "formats/high_score_record.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace zen {

namespace {

enum class HighScoreAnswer { Close, EraseShown, EraseAll };

constexpr PopUpBlock kHighScoreBlock{170, 174, 470, 306};

// A number as the game prints it: a sign position (blank or "-"), then the digits.
std::string Signed(int v) {
  std::string out(v < 0 ? "" : " ");
  out += std::to_string(v);
  return out;
}

HighScoreAnswer ReadAnswer(App& app) {
  DrainInput(app);
  for (;;) {
    std::string key;
    WaitForInput(app, key);
    DialogKey(app.ui, key);
    if (key == "\x1b" || key == "\r" || key == "\x03" || key == "O") return HighScoreAnswer::Close;
    if (key == "E") return HighScoreAnswer::EraseAll;
    if (!key.empty()) continue;
    // A close request while the button was held drops the click: no erase.
    if (!WaitButtonRelease(app)) return HighScoreAnswer::Close;
    const PointerPosition at = MousePosition(app);
    const int hit = ControlAt(app, at.x, at.y, 1, 2);
    if (hit == 1) return HighScoreAnswer::Close;
    if (hit == 2) return HighScoreAnswer::EraseShown;
  }
}

}  // namespace

void HighScoreDialog(App& app) {
  InterfaceState& ui = app.ui;
  const GameState& g = app.game;
  Screen& s = app.screen;
  ReadHighScore(app);
  if (ui.RecordScore == 0) {
    ui.MessageText = "No score was recorded.";
    ShowMessage(app);
    return;
  }

  MouseHide(app);
  SaveBeneath(app, kHighScoreBlock);
  DrawPanel(app, kHighScoreBlock);
  PrintAt(s, 13, 25, ui.RecordName);
  PrintAt(s, 14, 25, "Score : " + Signed(ui.RecordScore));
  PrintAt(s, 15, 25, "Time  : " + MinutesSeconds(ui.RecordTime));
  PrintAt(s, 14, 41, "# of Pat.  : " + Signed(g.PatternCount) + " ");
  PrintAt(s, 15, 41, "# of Holes : " + Signed(g.HoleCount) + " ");
  PrintAt(s, 16, 25, std::string("Grid  : ") + (g.GridType == GridKind::Hex ? "Hex" : "Square"));
  DrawControl(app, 1, ControlKind::PushButton, 18, 49, "  OK   ", ControlState::Normal, 3);
  DrawControl(app, 2, ControlKind::PushButton, 18, 25, " Erase ", ControlState::Normal, 2);

  const HighScoreAnswer answer = ReadAnswer(app);
  MouseHide(app);
  PutBackBeneath(app, kHighScoreBlock);

  if (answer == HighScoreAnswer::EraseAll) {
    // The key erases the whole table, not only the record shown.
    EraseHighScores(app);
  } else if (answer == HighScoreAnswer::EraseShown) {
    ui.RecordScore = 0;
    ui.RecordTime = 0;
    ui.RecordName.clear();
    WriteHighScore(app);
  }
}

}  // namespace zen
