// ShowHelp and HelpPageBar over the help file, read whole when the viewer opens.
#include "dialogs/help_viewer.h"

#include <string>
#include <string_view>

#include "display/board_drawing.h"
#include "display/floor_div.h"
#include "formats/help_file.h"
#include "formats/help_topics.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "platform/pc_key.h"
#include "state/app.h"
#include "ui/controls.h"
#include "ui/failure_rules.h"

namespace zen {

namespace {

constexpr int kTopicCount = kHelpPageCount;
constexpr int kLeave = 6;  // the index's "0.   Exit Help"

constexpr std::string_view kEntries[] = {"1.  Introduction", "2.     Menu",       "3.  Preferences",
                                         "4.    Scoring",    "5. About MORVANTA", "0.   Exit Help"};

// The frame round the whole screen, on the index and under every page.
void FrameTheScreen(App& app) { DrawFrame(app, 1, 1, 638, 478); }

void DrawIndex(App& app) {
  Screen& s = app.screen;
  s.Clear();
  PrintAt(s, 3, 34, "Zendrilo Help");
  PutImageSlot(app, kEmblemSlot, 150, 20, PutMode::Xor);
  PutImageSlot(app, kEmblemSlot, 458, 20, PutMode::Xor);
  PrintAt(s, 9, 30, "Index");
  for (int i = 0; i < 6; ++i) PrintAt(s, 11 + 2 * i, 32, kEntries[i]);
  for (int c = 3; c <= 8; ++c) DrawFrame(app, 240, 32 * c + 57, 400, 32 * c + 84);
  PrintAt(s, 27, 18, "Click on a topic or type a topic number for help.");
  FrameTheScreen(app);
}

// The topic picked on the index, 1..5, or kLeave.
int ChooseTopic(App& app) {
  std::string key;
  WaitForInput(app, key);
  WaitButtonRelease(app);
  MouseHide(app);
  // A close request while the button was held drops the click.
  if (app.platform.CloseRequested()) return kLeave;
  int topic = 1;
  if (key.empty()) {
    // A click: the 32-pixel bands from y 152 down; x does not matter.
    topic = FloorDiv(MouseY(app) - 120, 32);
  } else if (key.size() == 1) {
    topic = (key[0] >= '0' && key[0] <= '9') ? key[0] - '0' : 0;
  }
  if (key == "\x1b" || key == "0" || topic == kLeave) return kLeave;
  if (topic < 1 || topic > kLeave) topic = 1;
  return topic;
}

void ShowPage(App& app, const std::string& file, int topic) {
  DrawHelpPage(app.screen, HelpPageBytes(file, app.ui.HelpTopicStart[topic]));
}

// Pages from `topic` on until the player goes back to the index (true) or leaves (false).
bool ReadPages(App& app, const std::string& file, int topic) {
  for (;;) {
    ShowPage(app, file, topic);
    switch (HelpPageBar(app)) {
      case PageBarChoice::Exit: return false;
      case PageBarChoice::Next:
        if (topic == kTopicCount) return true;
        ++topic;
        break;
      case PageBarChoice::Prev:
        if (topic == 1) return true;
        --topic;
        break;
      case PageBarChoice::Index: return true;
    }
  }
}

PageBarChoice BarKeyChoice(const std::string& key) {
  if (key == "\x1b" || key == "X") return PageBarChoice::Exit;
  if (key == "I") return PageBarChoice::Index;
  if (key == "P") return PageBarChoice::Prev;
  if (key.size() == 2 && key[1] == ScanChar(PcKey::Left)) return PageBarChoice::Prev;
  if (key.size() == 2 && key[1] == ScanChar(PcKey::Up)) return PageBarChoice::Index;
  return PageBarChoice::Next;
}

}  // namespace

void DrawHelpPage(Screen& s, std::string_view page) {
  s.Clear();
  s.NewLine();
  s.Print(" ");
  for (const char ch : page) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      s.NewLine();
    } else {
      s.Print(std::string_view(&ch, 1));
    }
  }
}

PageBarChoice HelpPageBar(App& app) {
  Screen& s = app.screen;
  InterfaceState& ui = app.ui;
  PrintAt(s, 29, 43, "Index     Prev.     Next      Exit");
  for (int i = 1; i <= 4; ++i) DrawFrame(app, 80 * i + 240, 440, 80 * i + 310, 470);
  for (const int x : {336, 415, 495, 583}) s.Line(x, 461, x + 7, 461);
  FrameTheScreen(app);
  DrainInput(app);

  PageBarChoice choice = PageBarChoice::Next;
  for (;;) {
    std::string key;
    const int mask = WaitForInput(app, key);
    DialogKey(ui, key);
    if (mask == 0) {
      choice = BarKeyChoice(key);
      break;
    }
    // A button is down: the 80-pixel bands from x 315 along the bar's row.
    if (MouseY(app) >= 440) {
      const int band = 8 - FloorDiv(MouseX(app) + 5, 80);
      if (band >= static_cast<int>(PageBarChoice::Exit) && band <= static_cast<int>(PageBarChoice::Index)) {
        choice = static_cast<PageBarChoice>(band);
        break;
      }
    }
    // An ignored click: wait for the next input while the button is still held.
    app.platform.Idle(kNoChange);
  }
  MouseHide(app);
  WaitButtonRelease(app);
  return choice;
}

void ShowHelp(App& app) {
  GameState& g = app.game;
  const double openedAt = app.platform.Clock();
  const ReadResult<std::string> file = ReadHelpFile(app.files);
  if (!file.ok()) {
    ShowFailureMessage(app, "ZENDRILO.HLX file error.");
  } else {
    for (;;) {
      DrawIndex(app);
      const int topic = ChooseTopic(app);
      if (topic == kLeave || !ReadPages(app, file.value, topic)) break;
    }
  }
  // The time spent here does not count. A finished game's clock stands still already.
  // The last move's time moves on with the start, or a game found blocked after the viewer
  // closes would go back to a time before its start.
  if (g.GameOver == 0) {
    const double now = app.platform.Clock();
    g.StartTime = static_cast<float>(g.StartTime + (now - openedAt));
    g.LastMoveTime = static_cast<float>(g.LastMoveTime + (now - openedAt));
    g.NowTime = static_cast<float>(now);
  }
}

}  // namespace zen
