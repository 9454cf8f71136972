// The About box: a framed panel with the product line, the credits, the emblem on both
// sides and an OK button; any key or click closes it.
#include "dialogs/about_box.h"

#include <string>
#include <string_view>

#include "dialogs/program_version.h"
#include "display/board_drawing.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

namespace {

constexpr PopUpBlock kAboutBoxBlock{170, 140, 470, 340};

// Row 12 and 13 end before the right-hand emblem (x 418); rows 15..18 stay inside the frame.
constexpr std::string_view kNotice = "(C) 2026 Morvanta.";
constexpr std::string_view kAuthor = "Zendrilo team";
constexpr std::string_view kDistribution[] = {
    "Free to copy and share",
    "as long as it stays",
    "whole and unchanged.",
    "No warranty of any kind.",
};

}  // namespace

void ShowAboutBox(App& app) {
  Screen& s = app.screen;
  MouseHide(app);
  SaveBeneath(app, kAboutBoxBlock);
  DrawPanel(app, kAboutBoxBlock);

  s.SetColour(15);
  PrintAt(s, 11, 32, std::string("Zendrilo DOS v") + ProgramVersion());
  PrintAt(s, 12, 32, kNotice);
  PrintAt(s, 13, 35, kAuthor);
  PutImageSlot(app, kEmblemSlot, 195, 165, PutMode::Xor);
  PutImageSlot(app, kEmblemSlot, 418, 165, PutMode::Xor);
  for (int i = 0; i < 4; ++i) PrintAt(s, 15 + i, 35, kDistribution[i]);
  DrawControl(app, 0, ControlKind::PushButton, 20, 38, " OK ", ControlState::Normal, 2);

  DrainInput(app);
  std::string key;
  WaitForInput(app, key);
  MouseHide(app);
  PutBackBeneath(app, kAboutBoxBlock);
  DrainInput(app);
}

}  // namespace zen
