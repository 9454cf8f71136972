// ShowMessage: the framed one-line box that every message and failure report uses.
#include "ui/message_box.h"

#include <string>

#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

void ShowMessage(App& app) {
  Screen& s = app.screen;
  MouseHide(app);
  SaveBeneath(app, kMessageBoxBlock);
  DrawPanel(app, kMessageBoxBlock);

  // Centred on the 28 columns 26..53; a longer text simply starts at column 26.
  const int len = static_cast<int>(app.ui.MessageText.size());
  const int blanks = len < 28 ? (28 - len) / 2 : 0;
  app.ui.MessageText.insert(0, static_cast<std::size_t>(blanks), ' ');
  s.Locate(14, 26);
  s.Print(app.ui.MessageText);

  DrawControl(app, 0, ControlKind::PushButton, 17, 38, " OK ", ControlState::Normal, 2);

  DrainInput(app);
  std::string key;
  WaitForInput(app, key);

  MouseHide(app);
  PutBackBeneath(app, kMessageBoxBlock);
  DrainInput(app);
}

}  // namespace zen
