// The text entry field: drawing, typing with Backspace, the OK and Cancel buttons.
#include "ui/text_entry.h"

#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "platform/pc_key.h"
#include "platform/platform.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

namespace {

void DrawTextEntry(App& app, std::string_view prompt, int lift, int rows) {
  Screen& s = app.screen;
  DrawPanel(app, kTextEntryBlock.Raised(lift));
  s.Locate(13 - rows, 25);
  s.Print(prompt);
  // Corners in reverse order: a sunken well.
  DrawFrame(app, 456, 242 - lift, 180, 217 - lift);
  s.Locate(15 - rows, 25);
  s.Print("_");
  DrawControl(app, 1, ControlKind::PushButton, 17 - rows, 49, "   OK   ", ControlState::Normal, 4);
  DrawControl(app, 2, ControlKind::PushButton, 17 - rows, 25, " Cancel ", ControlState::Normal, 2);
}

// The platform knows a field is open for as long as the dialog runs, however it ends.
class TextEntryOpen {
 public:
  explicit TextEntryOpen(Platform& platform) : platform_(platform) { platform_.NoteTextEntry(true); }
  ~TextEntryOpen() { platform_.NoteTextEntry(false); }
  TextEntryOpen(const TextEntryOpen&) = delete;
  TextEntryOpen& operator=(const TextEntryOpen&) = delete;

 private:
  Platform& platform_;
};

}  // namespace

std::string AskText(App& app, std::string_view prompt, EntryPlace place, EntryOnClose onClose) {
  Screen& s = app.screen;
  const TextEntryOpen open(app.platform);
  const int rows = place == EntryPlace::Raised ? 10 : 0;
  const int lift = rows * 16;
  const int entryRow = 15 - rows;
  MouseHide(app);
  DrawTextEntry(app, prompt, lift, rows);
  DrainInput(app);

  std::string text;
  for (;;) {
    std::string key;
    WaitForInput(app, key);
    if (onClose == EntryOnClose::KeepTyped && app.platform.CloseRequested()) break;
    if (key.size() == 2 && key[0] == '\0') {
      const int scan = static_cast<unsigned char>(key[1]);
      if (scan == ScanCode(PcKey::C)) key = std::string(1, kEscape);
      if (scan == ScanCode(PcKey::O)) key = std::string(1, kEnter);
    }
    if (key.empty()) {
      if (!WaitButtonRelease(app)) continue;
      const PointerPosition at = MousePosition(app);
      const int hit = ControlAt(app, at.x, at.y, 1, 2);
      if (hit == 2) {
        text.clear();
        break;
      }
      if (hit == 1 && !text.empty()) break;
      continue;
    }
    if (key.size() != 1) continue;  // other extended keys
    const char ch = key[0];
    if (ch == kEscape) {
      text.clear();
      break;
    }
    if (ch == kEnter || ch == kCtrlC) {
      if (!text.empty()) break;
      continue;
    }
    MouseHide(app);
    if (ch == kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      s.Locate(entryRow, 25 + static_cast<int>(text.size()));
      s.Print("_ ");
      continue;
    }
    // Any other character is taken as typed, Tab and the Ctrl+letters too (shown as the font's
    // glyph for the code); a file name refuses them later, a player's name keeps them.
    if (static_cast<int>(text.size()) >= kTextEntryLimit) continue;
    s.Locate(entryRow, 25 + static_cast<int>(text.size()));
    s.Print(std::string_view(&ch, 1));
    s.Print("_");
    text.push_back(ch);
  }
  s.Locate(1, 1);
  return text;
}

std::string AskTextOverScreen(App& app, std::string_view prompt, EntryOnClose onClose) {
  MouseHide(app);
  SaveBeneath(app, kTextEntryBlock);
  std::string text = AskText(app, prompt, EntryPlace::Normal, onClose);
  MouseHide(app);
  PutBackBeneath(app, kTextEntryBlock);
  return text;
}

}  // namespace zen
