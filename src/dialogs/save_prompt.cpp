// The save-before-proceeding question and its dialog.
#include "dialogs/save_prompt.h"

#include "dialogs/save_and_open.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

// Holds up a command that would drop the game until the player has answered.
// AskSaveBeforeProceeding keeps the screen beneath, lets SavePromptDialog draw and wait, and puts
// the screen back before SaveGame runs, so a name question or a failure message appears over the
// screen as it was. The dialog loops until a click lands on a button or a key with a meaning
// arrives.
SaveAnswer AskSaveBeforeProceeding(App& app) {
  if (app.prefs.AskSaveChange == 0) return SaveAnswer::No;
  MouseHide(app);
  SaveBeneath(app, kSavePromptBlock);
  const SaveAnswer answer = SavePromptDialog(app);
  MouseHide(app);
  PutBackBeneath(app, kSavePromptBlock);
  if (answer != SaveAnswer::Yes) return answer;
  return SaveGame(app, app.game.GameFileName) ? SaveAnswer::Yes : SaveAnswer::Cancel;
}

SaveAnswer SavePromptDialog(App& app) {
  InterfaceState& ui = app.ui;
  Screen& s = app.screen;
  DrawPanel(app, kSavePromptBlock);
  s.Locate(14, 24);
  s.Print("Save before proceding?");
  s.NewLine();
  DrawControl(app, static_cast<int>(SaveAnswer::Yes), ControlKind::PushButton, 17, 49, "  Yes   ", ControlState::Normal,
              3);
  DrawControl(app, static_cast<int>(SaveAnswer::No), ControlKind::PushButton, 17, 37, "   No   ", ControlState::Normal,
              4);
  DrawControl(app, static_cast<int>(SaveAnswer::Cancel), ControlKind::PushButton, 17, 25, " Cancel ",
              ControlState::Normal, 2);
  DrainInput(app);
  for (;;) {
    std::string key;
    WaitForInput(app, key);
    if (key.empty()) {
      if (!WaitButtonRelease(app)) continue;
      // The position is read after the release, so the player can still slide off a button to take
      // the press back.
      const PointerPosition at = MousePosition(app);
      const int hit = ControlAt(app, at.x, at.y, 1, 3);
      if (hit < 0) continue;
      // The buttons were drawn with SaveAnswer's own numbers, so the cast is enough: a hit of 2 is
      // Cancel.
      return static_cast<SaveAnswer>(hit);
    }
    DialogKey(ui, key);
    if (key.size() != 1) continue;
    const char ch = key[0];
    if (ch == kEscape || ch == 'C') return SaveAnswer::Cancel;
    if (ch == kEnter || ch == kCtrlC || ch == 'Y') return SaveAnswer::Yes;
    if (ch == 'N') return SaveAnswer::No;
  }
}

}  // namespace zen
