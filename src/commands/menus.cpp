// The pull-down menus: the panel, grey items and check marks, the highlight, and the keys
// and clicks that choose an item or move to another menu.
#include "commands/menus.h"

#include <string>

#include "commands/dispatch.h"
#include "commands/menu_looks.h"
#include "dialogs/about_box.h"
#include "display/floor_div.h"
#include "display/menu_bar.h"
#include "fileio/dos_case.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "platform/pc_key.h"
#include "state/app.h"
#include "state/menu_items.h"
#include "ui/controls.h"

namespace zen {

namespace {

constexpr unsigned char kCheckMark = 251;

bool IsSeparator(const InterfaceState& ui, int m, int i) { return ui.MenuText[m][i] == "-"; }

// Where the open menu's panel lies and what it saved.
struct Panel {
  int m;
  int x0;
  int count;
};

void DrawPanel(App& app, const Panel& p) {
  Screen& s = app.screen;
  const InterfaceState& ui = app.ui;
  const int yb = 16 * p.count + 104;
  s.SaveBlock(p.x0 - 1, 83, p.x0 + 142, yb + 1, app.ui.SavedBackground);
  s.FillBox(p.x0, 84, p.x0 + 140, yb, 0);
  DrawFrame(app, p.x0, 84, p.x0 + 140, yb);
  s.SetColour(15);
  for (int i = 1; i <= p.count; ++i) {
    const int row = i + 6;
    if (IsSeparator(ui, p.m, i)) {
      s.Line(p.x0, 16 * i + 86, p.x0 + 139, 16 * i + 86, 15);
      continue;
    }
    const ItemLook look = LookOf(app, p.m, i);
    if (look == ItemLook::Grey) s.SetColour(8);
    if (look == ItemLook::Checked) {
      s.Locate(row, 12 * p.m - 2);
      s.Print(std::string{static_cast<char>(kCheckMark), ' '});
    }
    s.Locate(row, 12 * p.m);
    s.Print(ui.MenuText[p.m][i]);
    const int h = ui.MenuHotPos[p.m][i];
    if (h > 0) s.Line(p.x0 + 8 * h + 11, 16 * i + 93, p.x0 + 8 * h + 18, 16 * i + 93);
    s.SetColour(15);
  }
}

void ToggleHighlight(App& app, const Panel& p, int item) {
  app.screen.PutBlock(p.x0 + 1, 16 * item + 80, app.ui.MenuHighlight, PutMode::Xor);
}

void RestorePanel(App& app, const Panel& p) {
  app.screen.PutBlock(p.x0 - 1, 83, app.ui.SavedBackground, PutMode::Copy);
}

std::optional<Continuation> Dispatch(App& app, const Panel& p, int item) { return DispatchCommand(app, {p.m, item}); }

// What one opening of a menu ended with: a result for the caller, or the pixel column of
// the menu to open next.
struct MenuOutcome {
  std::optional<Continuation> result;
  std::optional<int> nextX;
};

MenuOutcome RunMenu(App& app, int m) {
  InterfaceState& ui = app.ui;
  const Panel p{m, 96 * m - 28, ui.MenuItemCount[m]};
  MouseHide(app);
  DrawPanel(app, p);

  int s = 1;
  ToggleHighlight(app, p, s);
  std::string key;
  int mask = 0;
  for (;;) {
    mask = WaitForInput(app, key);
    TranslateAltLetter(ui, key);
    MouseHide(app);
    if (key.size() != 2) break;
    const int scan = static_cast<unsigned char>(key[1]);
    if (scan == ScanCode(PcKey::Up) || scan == ScanCode(PcKey::Down)) {
      const int step = scan == ScanCode(PcKey::Up) ? -1 : 1;
      ToggleHighlight(app, p, s);
      s += step;
      if (s < 1) s = p.count;
      if (s > p.count) s = 1;
      if (IsSeparator(ui, m, s)) s += step;
      if (s < 1) s = p.count;
      if (s > p.count) s = 1;
      ToggleHighlight(app, p, s);
      continue;
    }
    if (scan == ScanCode(PcKey::Left) || scan == ScanCode(PcKey::Right)) {
      RestorePanel(app, p);
      return {std::nullopt, scan == ScanCode(PcKey::Left) ? p.x0 - 96 : p.x0 + 96};
    }
    break;  // any other extended key goes on like an ordinary key
  }

  if (mask == 0) {
    RestorePanel(app, p);
  } else {
    key.clear();  // a button was down: this pass is a click
  }

  if (key == "\r") return {Dispatch(app, p, s), std::nullopt};
  if (!key.empty()) {
    const std::string wanted = UpperCased(key);
    for (int i = 1; i <= p.count; ++i) {
      const int h = ui.MenuHotPos[m][i];
      const std::string& text = ui.MenuText[m][i];
      if (h <= 0 || h > static_cast<int>(text.size())) continue;
      if (wanted == std::string(1, UpperCased(text[static_cast<std::size_t>(h - 1)])))
        return {Dispatch(app, p, i), std::nullopt};
    }
    return {};
  }

  // A click: the position is read while the button is still down.
  const auto [x, y] = MousePosition(app);
  const int t = FloorDiv(y - 82, 16);
  const bool onItem = x > p.x0 && x < p.x0 + 140 && t >= 1 && t <= p.count;
  ToggleHighlight(app, p, s);
  if (onItem) ToggleHighlight(app, p, t);
  WaitButtonRelease(app);
  RestorePanel(app, p);
  // A close request while the button was held drops the click.
  if (app.platform.CloseRequested()) return {};
  if (y > 60 && y < 80 && x > 40 && x < 470 && MenuUnderX(x) != m) return {std::nullopt, x};
  if (onItem) return {Dispatch(app, p, t), std::nullopt};
  return {};
}

}  // namespace

std::optional<Continuation> MenuFromX(App& app, int x) {
  const int m = MenuUnderX(x);
  if (m < 0 || m > kMenuCount) return std::nullopt;
  return OpenMenu(app, m);
}

std::optional<Continuation> OpenMenu(App& app, int menu) {
  // Moving to a neighbouring menu, or clicking another title, opens the next menu here.
  for (int m = menu;;) {
    if (m == TableNumber(Menu::About)) {
      ShowAboutBox(app);
      return std::nullopt;
    }
    if (m < 0 || m > kMenuCount) return std::nullopt;
    const MenuOutcome outcome = RunMenu(app, m);
    if (!outcome.nextX) return outcome.result;
    m = MenuUnderX(*outcome.nextX);
    if (m < 0 || m > kMenuCount) return std::nullopt;
  }
}

}  // namespace zen
