// The looks of the menu items, worked out afresh whenever a menu is shown: greyed where the
// command has nothing to do, checked where an option is on.
#include "commands/menu_looks.h"

#include "rules/history.h"
#include "state/app.h"
#include "state/menu_items.h"

namespace zen {

// Derives each item's look from the undo history, the preferences and the interface state,
// changing none of them. CurrentMenuSheet walks the menu table and asks LookOf about every item,
// so both always agree. A look is only for show: the commands test their own conditions again when
// they run.
ItemLook LookOf(const App& app, int m, int i) {
  const GameState& g = app.game;
  const InterfaceState& ui = app.ui;
  if (m == TableNumber(Menu::Move)) {
    const auto item = static_cast<MoveItem>(i);
    const bool undoItem = item == MoveItem::Undo || item == MoveItem::UndoAll;
    const bool redoItem = item == MoveItem::Redo || item == MoveItem::RedoAll;
    if (undoItem && !CanUndo(g)) return ItemLook::Grey;
    if (redoItem && !CanRedo(g)) return ItemLook::Grey;
    if (app.prefs.EnableUndoRedo == 0) return ItemLook::Grey;
    return ItemLook::Plain;
  }
  if (m == TableNumber(Menu::Options)) {
    const auto item = static_cast<OptionsItem>(i);
    if (item == OptionsItem::Sound && ui.SoundOn == 1) return ItemLook::Checked;
    if (item == OptionsItem::Keyboard && ui.Input == InputMode::Keyboard) return ItemLook::Checked;
    // Tested before the missing mouse, so an item that is both in use and without a driver shows
    // as checked, not grey.
    if (item == OptionsItem::Mouse && ui.Input == InputMode::Mouse) return ItemLook::Checked;
    if (item == OptionsItem::Mouse && ui.NoMouse == 1) return ItemLook::Grey;
    return ItemLook::Plain;
  }
  if (m == TableNumber(Menu::Help) && static_cast<HelpItem>(i) == HelpItem::ShowAllMoves &&
      g.ShowAllState == MarksShown::On)
    return ItemLook::Checked;
  return ItemLook::Plain;
}

MenuSheet CurrentMenuSheet(const App& app) {
  const InterfaceState& ui = app.ui;
  MenuSheet sheet;
  for (int m = 1; m <= kMenuCount; ++m) {
    // Index 0 of a menu's texts is its title; the items start at 1, the same numbers a choice from
    // the sheet carries back.
    MenuSheetMenu menu{ui.MenuText[m][0], m, {}};
    for (int i = 1; i <= ui.MenuItemCount[m]; ++i) {
      const ItemLook look = LookOf(app, m, i);
      menu.items.push_back({ui.MenuText[m][i], i, look == ItemLook::Grey, look == ItemLook::Checked});
    }
    sheet.push_back(std::move(menu));
  }
  return sheet;
}

}  // namespace zen
