// The Preferences dialog: its layout, its keys and clicks, Default, Save, OK and Cancel.
#include "dialogs/preferences_dialog.h"

#include "formats/preferences_file.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"
#include "ui/controls.h"
#include "ui/failure_rules.h"

namespace zen {

namespace {

// Lets the player edit a copy of the preferences, which reaches app.prefs only through OK. The
// slot numbers tie the parts together: they index the layout table and the control table, and they
// are what a key or click is turned into before the main loop acts on it. Each pass changes the
// copy and redraws just the marks concerned. Save writes the copy to the file without touching
// app.prefs, so Save followed by Cancel leaves the new values in the file and the old ones in use.
enum : int {
  kOk = 1,
  kCancel = 2,
  kSave = 3,
  kDefault = 4,
  kFirstPattern = 5,  // 5..7 for 4..6 patterns
  kFirstHole = 8,     // 8..12 for 0..4 holes
  kShowAll = 13,
  kUndoRedo = 14,
  kAskSave = 15,
  kFirstGrid = 16,  // 16 square, 17 hex
  kLastControl = 17,
};

// The dialog's panel, its frame on the corners themselves; the game screen is drawn again
// when the dialog closes, so nothing beneath it is saved.
constexpr PopUpBlock kPreferencesBlock{100, 134, 540, 346};

// hotPos counts from 1 within the caption, leading blanks included, and 0 means no hot letter: 4
// in "   OK   " is the O, 10 in "Show All Moves" is the M.
struct ControlSpec {
  ControlKind kind;
  int row, col;
  const char* caption;
  int hotPos;
};

// By slot, 1..17.
constexpr ControlSpec kControls[kLastControl + 1] = {
    {},
    {ControlKind::PushButton, 21, 58, "   OK   ", 4},
    {ControlKind::PushButton, 21, 44, " Cancel ", 2},
    {ControlKind::PushButton, 21, 30, "  Save  ", 3},
    {ControlKind::PushButton, 21, 16, "Default ", 1},
    {ControlKind::RadioButton, 13, 20, " 4", 0},
    {ControlKind::RadioButton, 14, 20, " 5", 0},
    {ControlKind::RadioButton, 15, 20, " 6", 0},
    {ControlKind::RadioButton, 13, 35, " 0", 0},
    {ControlKind::RadioButton, 14, 35, " 1", 0},
    {ControlKind::RadioButton, 15, 35, " 2", 0},
    {ControlKind::RadioButton, 16, 35, " 3", 0},
    {ControlKind::RadioButton, 17, 35, " 4", 0},
    {ControlKind::CheckBox, 13, 48, "Show All Moves", 10},
    {ControlKind::CheckBox, 15, 48, "Enable Undo/Redo", 8},
    {ControlKind::CheckBox, 17, 48, "Ask 'Save Change?'", 1},
    {ControlKind::RadioButton, 18, 20, "Square", 0},
    {ControlKind::RadioButton, 19, 20, "Hex", 0},
};

// The order the controls are made in after the four buttons.
constexpr int kCreationOrder[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 13, 16, 17};

void Create(App& app, int slot) {
  const ControlSpec& c = kControls[slot];
  DrawControl(app, slot, c.kind, c.row, c.col, c.caption, ControlState::Normal, c.hotPos);
}

// Redrawn with an empty caption: the printed caption and hot letter stay as they are.
void Mark(App& app, int slot, bool selected) {
  const ControlSpec& c = kControls[slot];
  DrawControl(app, slot, c.kind, c.row, c.col, "", selected ? ControlState::Selected : ControlState::Normal, 0);
}

// These three turn a stored value into the slot of its radio button: 4 patterns give 5, 3 holes
// give 11. The values must be in range, as 7 patterns would give 8, the first hole button.
int PatternSlot(const Preferences& p) { return p.PatternCount + 1; }
int HoleSlot(const Preferences& p) { return p.HoleCount + kFirstHole; }
int GridSlot(const Preferences& p) { return p.GridType + kFirstGrid; }

// Only switches marks on, so it needs controls that are all unmarked: freshly created, or cleared
// first as Default does.
void ShowChoices(App& app, const Preferences& p) {
  if (p.ShowAllMoves == 1) Mark(app, kShowAll, true);
  if (p.AskSaveChange == 1) Mark(app, kAskSave, true);
  if (p.EnableUndoRedo == 1) Mark(app, kUndoRedo, true);
  Mark(app, PatternSlot(p), true);
  Mark(app, HoleSlot(p), true);
  Mark(app, GridSlot(p), true);
}

void DrawPreferencesDialog(App& app) {
  Screen& s = app.screen;
  const PopUpBlock& b = kPreferencesBlock;
  s.FillBox(b.x1, b.y1, b.x2, b.y2, 0);
  DrawFrame(app, b.x1, b.y1, b.x2, b.y2);
  s.Locate(10, 35);
  s.Print("Preferences");
  for (int slot = kOk; slot <= kDefault; ++slot) Create(app, slot);
  s.Locate(12, 17);
  s.Print("# of Patterns  # of Holes");
  s.Locate(17, 17);
  s.Print("Grid");
  // Underlines the P, H and G of the headings. Radio buttons have no hot letters of their own;
  // ControlForKey handles these three keys by group.
  s.Line(167, 189, 174, 189, 15);
  s.Line(287, 189, 295, 189, 15);
  s.Line(127, 269, 134, 269, 15);
  for (int slot : kCreationOrder) Create(app, slot);
}

// The control a key chooses, or 0.
int ControlForKey(const App& app, const Preferences& p, const std::string& key) {
  // Extended keys arrive as two characters and choose nothing here.
  if (key.size() != 1) return 0;
  const char ch = key[0];
  if (ch == kEscape) return kCancel;
  if (ch == kEnter || ch == kCtrlC) return kOk;
  // P steps to the next button of its group and wraps: 5 patterns sit in slot 6, so the key gives
  // 7; from 6 patterns it goes back to 5. H does the same over slots 8..12.
  if (ch == 'P') return p.PatternCount == 6 ? kFirstPattern : p.PatternCount + 2;
  if (ch == 'H') return p.HoleCount == 4 ? kFirstHole : p.HoleCount + kFirstHole + 1;
  if (ch == 'G') return p.GridType == StoredNumber(GridKind::Hex) ? kFirstGrid : kFirstGrid + 1;
  for (int slot = 1; slot <= kAskSave; ++slot) {
    const Control& c = app.ui.ControlTable[static_cast<std::size_t>(slot)];
    // The HotPos test keeps a control without a hot letter from matching on whatever its HotKey
    // holds.
    if (c.HotPos > 0 && c.HotKey == static_cast<unsigned char>(ch)) return slot;
  }
  return 0;
}

int ReadAction(App& app, const Preferences& p) {
  for (;;) {
    std::string key;
    WaitForInput(app, key);
    int chosen = 0;
    if (key.empty()) {
      // A false result drops the click. Otherwise the position is read after the release, so the
      // control under the pointer at that moment counts, not the one first pressed.
      if (!WaitButtonRelease(app)) continue;
      const PointerPosition at = MousePosition(app);
      chosen = ControlAt(app, at.x, at.y, 1, kLastControl);
    } else {
      DialogKey(app.ui, key);
      chosen = ControlForKey(app, p, key);
    }
    if (chosen > 0) return chosen;
  }
}

void SaveEdited(App& app, const Preferences& edited) {
  if (!WritePreferencesFile(app.files, edited).ok()) {
    ShowFailureMessage(app, "Can't save preferences.");
    return;
  }
  const ControlSpec& save = kControls[kSave];
  // As wide as "  Save  ", eight characters, so it covers the old caption exactly.
  DrawControl(app, kSave, ControlKind::PushButton, save.row, save.col, "Saved OK", ControlState::Normal, 0);
  // Drops keys queued before the confirmation appeared; those typed during the wait are kept.
  while (!app.platform.PollKey().empty()) {
  }
  // A second on the clock; the wait also ends when the clock passes midnight. Keys pressed
  // meanwhile stay queued for the dialog.
  const double start = app.platform.Clock();
  const double end = start + 1.0;
  // Started at 86399.5, the wait would end at 86400.5, which a clock restarting at 0 does not
  // reach; the now >= start test stops it instead.
  for (double now = start; now >= start && now < end && !app.platform.CloseRequested(); now = app.platform.Clock()) {
    app.platform.IdleUntil(end);
  }
  Create(app, kSave);
}

}  // namespace

void RunPreferencesDialog(App& app) {
  MouseHide(app);
  DrawPreferencesDialog(app);
  Preferences edited = app.prefs;
  ShowChoices(app, edited);
  for (;;) {
    const int chosen = ReadAction(app, edited);
    MouseHide(app);
    switch (chosen) {
      case kOk: app.prefs = edited; return;
      case kCancel: return;
      case kSave: SaveEdited(app, edited); break;
      case kDefault:
        // The old marks go while the copy still holds the old values; after the assignment the
        // slot functions would point at the default buttons and the old ones would stay marked.
        Mark(app, kShowAll, false);
        Mark(app, kAskSave, false);
        Mark(app, kUndoRedo, false);
        Mark(app, PatternSlot(edited), false);
        Mark(app, HoleSlot(edited), false);
        Mark(app, GridSlot(edited), false);
        edited = DefaultPreferences;
        ShowChoices(app, edited);
        break;
      case kShowAll:
        // Flips between 0 and 1, the only two values this works for.
        edited.ShowAllMoves = static_cast<std::int16_t>(1 - edited.ShowAllMoves);
        Mark(app, kShowAll, edited.ShowAllMoves == 1);
        break;
      case kUndoRedo:
        edited.EnableUndoRedo = static_cast<std::int16_t>(1 - edited.EnableUndoRedo);
        Mark(app, kUndoRedo, edited.EnableUndoRedo == 1);
        break;
      case kAskSave:
        edited.AskSaveChange = static_cast<std::int16_t>(1 - edited.AskSaveChange);
        Mark(app, kAskSave, edited.AskSaveChange == 1);
        break;
      default:
        if (chosen >= kFirstPattern && chosen < kFirstHole) {
          // Clearing comes before marking, so choosing the button already selected leaves it
          // marked.
          Mark(app, PatternSlot(edited), false);
          // The inverse of PatternSlot: slot 6 gives 5 patterns.
          edited.PatternCount = static_cast<std::int16_t>(chosen - 1);
          Mark(app, chosen, true);
        } else if (chosen >= kFirstHole && chosen < kShowAll) {
          Mark(app, HoleSlot(edited), false);
          edited.HoleCount = static_cast<std::int16_t>(chosen - kFirstHole);
          Mark(app, chosen, true);
        } else if (chosen >= kFirstGrid) {
          Mark(app, GridSlot(edited), false);
          // Either grid button flips the grid, whichever was chosen, so the new mark is worked out
          // from the new value and not from the slot.
          edited.GridType =
              StoredNumber(edited.GridType == StoredNumber(GridKind::Hex) ? GridKind::Square : GridKind::Hex);
          Mark(app, GridSlot(edited), true);
        }
        break;
    }
  }
}

}  // namespace zen
