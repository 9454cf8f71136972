// The title screen: greeting in rainbow letters, version, credits and the woven emblem.
#include "dialogs/title_screen.h"

#include <string>

#include "dialogs/emblem.h"
#include "dialogs/program_version.h"
#include "state/app.h"

namespace zen {

// Clears the screen, prints the greeting, version and credits at fixed text positions, and draws
// the emblem last. Printing uses the colour set before it, so each SetColour has to stay ahead of
// its text.
void ShowTitleScreen(App& app) {
  Screen& s = app.screen;
  s.Clear();

  s.Locate(2, 32);
  s.SetColour(15);
  s.Print("Welcome to ");
  static constexpr int kLetterColours[8] = {9, 1, 10, 11, 12, 4, 13, 14};
  static constexpr char kName[] = "ZENDRILO";
  // One letter per Print, since each has its own colour: Z gets 9, E gets 1.
  for (int i = 0; i < 8; ++i) {
    s.SetColour(kLetterColours[i]);
    s.Print(std::string_view(&kName[i], 1));
  }
  s.SetColour(15);
  s.Print(".  ");
  s.NewLine();

  s.SetColour(7);
  s.Locate(3, 33);
  s.Print(std::string("DOS version ") + ProgramVersion());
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
  s.SetColour(15);
}

}  // namespace zen
