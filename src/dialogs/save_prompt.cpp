// The save-before-proceeding question and its dialog.
#include "dialogs/save_prompt.h"

#include "dialogs/save_and_open.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

void AskSaveBeforeProceeding(App& app) {
  InterfaceState& ui = app.ui;
  if (app.prefs.AskSaveChange == 0) {
    ui.DialogResult = kAnswerNo;
    return;
  }
  MouseHide(app);
  SaveBeneath(app, kSavePromptBlock);
  SavePromptDialog(app);
  MouseHide(app);
  PutBackBeneath(app, kSavePromptBlock);
  if (ui.DialogResult != kAnswerYes) return;
  ui.EntryName = app.game.GameFileName;
  if (!SaveGame(app)) ui.DialogResult = kAnswerCancel;
}

void SavePromptDialog(App& app) {
  InterfaceState& ui = app.ui;
  Screen& s = app.screen;
  DrawPanel(app, kSavePromptBlock);
  s.Locate(14, 24);
  s.Print("Save before proceding?");
  s.NewLine();
  DrawControl(app, kAnswerYes, PushButton, 17, 49, "  Yes   ", 1, 3);
  DrawControl(app, kAnswerNo, PushButton, 17, 37, "   No   ", 1, 4);
  DrawControl(app, kAnswerCancel, PushButton, 17, 25, " Cancel ", 1, 2);
  DrainInput(app);
  for (;;) {
    std::string key;
    WaitForInput(app, key);
    if (key.empty()) {
      if (!WaitButtonRelease(app)) continue;
      const int hit = ControlAt(app, MouseStatus(app, 1), MouseStatus(app, 2), 1, 3);
      if (hit < 0) continue;
      ui.DialogResult = static_cast<std::int16_t>(hit);
      return;
    }
    DialogKey(ui, key);
    if (key.size() != 1) continue;
    const char ch = key[0];
    if (ch == kEscape || ch == 'C') {
      ui.DialogResult = kAnswerCancel;
      return;
    }
    if (ch == kEnter || ch == kCtrlC || ch == 'Y') {
      ui.DialogResult = kAnswerYes;
      return;
    }
    if (ch == 'N') {
      ui.DialogResult = kAnswerNo;
      return;
    }
  }
}

}  // namespace zen
