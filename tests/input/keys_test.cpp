// The key map: Alt shortcuts, Alt+letter in dialogs, and the keyboard-mode pointer bounds.
#include <gtest/gtest.h>

#include <array>

#include "headless/headless_backend.h"
#include "input/alt_letters.h"
#include "input/keys.h"
#include "state/app.h"

namespace zen {
namespace {

// The braces matter: they make a string of two characters, while parentheses would select the
// count-and-character constructor and give an empty string.
std::string Ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

TEST(MapMenuShortcut, ShortensEveryExtendedKeyAndNamesTheShortcuts) {
  struct Case {
    int scan;
    int menu, item;
  } cases[] = {{30, 0, -1}, {25, 1, -1}, {50, 2, -1}, {24, 3, -1}, {35, 4, -1},
               {45, 1, 8},  {44, 2, 1},  {19, 2, 2},  {16, 0, 0},  {72, 0, 0}};
  for (const Case& c : cases) {
    std::string key = Ext(c.scan);
    const MenuSelection selection = MapMenuShortcut(key);
    // The key is changed in place, and the zero byte goes even when no shortcut matches. Cursor
    // up, scan code 72, becomes "H", which can no longer be told from a typed H; the pointer tests
    // below pass such letters.
    EXPECT_EQ(key, std::string(1, static_cast<char>(c.scan)));
    EXPECT_EQ(selection.menu, c.menu) << c.scan;
    EXPECT_EQ(selection.item, c.item) << c.scan;
  }
  std::string plain = "x";
  EXPECT_EQ(MapMenuShortcut(plain).item, 0);
  EXPECT_EQ(plain, "x");
}

TEST(TranslateAltLetter, LettersByKeyPositionAndZeroForOtherKeys) {
  InterfaceState ui;
  LoadAltScanCodes(ui);
  struct Case {
    std::string key, expected;
  } cases[] = {{Ext(21), "Y"},     {Ext(49), "N"}, {Ext(16), "Q"}, {Ext(50), "M"}, {Ext(26), std::string(1, '\0')},
               {Ext(72), Ext(72)}, {"a", "a"}};
  for (const Case& c : cases) {
    std::string key = c.key;
    TranslateAltLetter(ui, key);
    EXPECT_EQ(key, c.expected);
  }
  // The whole table, scan codes 16..50.
  const std::array<std::int16_t, 35> letters = {81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 0,  0,  0,  0,  65, 83, 68, 70,
                                                71, 72, 74, 75, 76, 0,  0,  0,  0,  0,  90, 88, 67, 86, 66, 78, 77};
  // The index is the scan code less 16: code 21 is entry 5, 89 or 'Y'. Entries of 0 are keys
  // without a letter, which is why code 26 turns into a single zero byte above, while 72, beyond
  // the table, stays as it was.
  EXPECT_EQ(ui.AltScanCodes, letters);
}

class PointerKeys : public ::testing::Test {
 protected:
  PointerKeys() : platform(HeadlessOptions{}), app{platform, platform.screen(), files, random, game, prefs, ui} {}
  void Press(const std::string& key) { MovePointerByKey(app, key); }
  void At(int x, int y) {
    ui.PointerX = static_cast<std::int16_t>(x);
    ui.PointerY = static_cast<std::int16_t>(y);
  }
  HeadlessPlatform platform;
  FileSystem files{"/nonexistent", "/nonexistent"};
  Random random;
  GameState game;
  Preferences prefs;
  InterfaceState ui;
  // Has to stay the last member: members are built in the order of declaration, and the
  // constructor calls platform.screen() and hands over the others for it.
  App app;
};

TEST_F(PointerKeys, SquareGridMovesEachAxisWithinItsBounds) {
  game.GridType = GridKind::Square;
  ui.PointerStepX = 36;
  struct Case {
    int x, y;
    std::string key;
    int ex, ey;
  } cases[] = {
      {315, 233, "M", 351, 233}, {315, 233, "K", 279, 233}, {315, 233, "H", 315, 197}, {315, 233, "P", 315, 269},
      {315, 233, "8", 315, 197}, {315, 233, "G", 279, 197}, {315, 233, "3", 351, 269}, {99, 125, "G", 99, 125},
      {99, 161, "G", 99, 125},   {495, 377, "Q", 495, 377}, {99, 233, "1", 99, 269},   {315, 233, "5", 315, 233},
  };
  for (const Case& c : cases) {
    At(c.x, c.y);
    Press(c.key);
    EXPECT_EQ(ui.PointerX, c.ex) << c.key << " at " << c.x << "," << c.y;
    EXPECT_EQ(ui.PointerY, c.ey) << c.key << " at " << c.x << "," << c.y;
  }
}

TEST_F(PointerKeys, HexGridHasNoHorizontalMove) {
  game.GridType = GridKind::Hex;
  ui.PointerStepX = 32;
  struct Case {
    int x, y;
    std::string key;
    int ex, ey;
  } cases[] = {
      {297, 233, "M", 329, 215}, {297, 233, "K", 265, 251}, {297, 233, "7", 265, 215}, {297, 233, "Q", 329, 251},
      {297, 233, "H", 297, 197}, {297, 233, "2", 297, 269}, {297, 121, "M", 297, 121}, {489, 233, "9", 489, 233},
      {105, 233, "4", 105, 233}, {297, 377, "P", 297, 377}, {297, 125, "8", 297, 125},
  };
  for (const Case& c : cases) {
    At(c.x, c.y);
    Press(c.key);
    EXPECT_EQ(ui.PointerX, c.ex) << c.key << " at " << c.x << "," << c.y;
    EXPECT_EQ(ui.PointerY, c.ey) << c.key << " at " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace zen
