// A game in progress over a scripted platform, for the menu, dispatch and About box tests:
// the player's keys and clicks are handed out one per wait, and the screen is readable.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "commands/menu_table.h"
#include "input/alt_letters.h"
#include "platform/pc_key.h"
#include "rules/board.h"
#include "rules/deal.h"
#include "rules/placement.h"
#include "screen/font.h"
#include "state/app.h"
#include "support/fake_platform.h"

namespace zen::test {

using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

inline const std::string kUp = ExtendedKey(PcKey::Up);
inline const std::string kDown = ExtendedKey(PcKey::Down);
inline const std::string kLeft = ExtendedKey(PcKey::Left);
inline const std::string kRight = ExtendedKey(PcKey::Right);
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline std::string AltKey(int scan) { return ExtendedKey(scan); }

// One thing the player does while the program waits.
struct Act {
  std::string key;  // a key, or
  int x = -1;       // a click at (x, y): pressed now, released at the next waiting pass
  int y = -1;
};
inline Act Key(std::string k) { return Act{std::move(k)}; }
inline Act Click(int x, int y) { return Act{"", x, y}; }

// The left edge of menu m's panel.
inline int MenuLeft(int m) { return 96 * m - 28; }

struct MenuApp : FakeApp {
  // The player's acts, one per waiting pass, and what each pass saw just before its act.
  std::deque<Act> acts;
  std::vector<int> highlights;  // the highlighted item of open menu `watchMenu`, 0 if none
  std::vector<Screen> seen;
  int watchMenu = 1;

  MenuApp() {
    Screen& s = screen();
    // The highlight block: 139 x 16 pixels of colour 15.
    s.FillBox(0, 0, 138, 15, 15);
    s.SaveBlock(0, 0, 138, 15, ui.MenuHighlight);
    LoadMenus(ui);
    LoadAltScanCodes(ui);
    // Something to put back: every pixel differs from its neighbours.
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) s.SetPixel(x, y, (x * 7 + y * 3) % 16);

    Preferences dealPrefs;
    Random dealRandom(7);
    DealNewGame(game, dealPrefs, dealRandom);

    platform.onIdle = [this](FakePlatform& p, int) {
      if (p.buttons != 0) {
        p.buttons = 0;
        return;
      }
      if (acts.empty()) return;  // FakeStall ends a run that waits for more
      highlights.push_back(Highlighted(watchMenu));
      seen.push_back(screen());
      Act a = acts.front();
      acts.pop_front();
      if (a.x >= 0) {
        p.x = a.x;
        p.y = a.y;
        p.buttons = 1;
      } else {
        p.keys.push_back(a.key);
      }
    };
  }

  // Places the next tile on the first legal cell, count times, as the player would.
  void PlayMoves(int count) {
    for (int k = 0; k < count; ++k) {
      bool placed = false;
      ForEachCell(game, [&](int c, int r) {
        if (!placed && LegalityTest(game, c, r)) {
          PlaceTile(game, c, r);
          placed = true;
        }
      });
      ASSERT_TRUE(placed) << "no legal cell for move " << k;
    }
  }

  // The item of menu m whose row shows the highlight (the panel's left padding turned white).
  int Highlighted(int m) {
    const int x0 = MenuLeft(m);
    const Screen& s = screen();
    const bool open = s.Pixel(x0, 84) == 15 && s.Pixel(x0 + 140, 16 * ui.MenuItemCount[m] + 104) == 8;
    if (!open) return 0;
    for (int i = 1; i <= ui.MenuItemCount[m]; ++i) {
      if (s.Pixel(x0 + 2, 16 * i + 81) == 15 && s.Pixel(x0 + 2, 16 * i + 94) == 15 &&
          s.Pixel(x0 + 139, 16 * i + 88) == 15)
        return i;
    }
    return 0;
  }
};

// The colours in the text cells (row, col .. col + count - 1) of a screen.
inline std::set<int> CellColours(const Screen& s, int row, int col, int count) {
  std::set<int> colours;
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 8 * (col - 1); x < 8 * (col - 1 + count); ++x) colours.insert(s.Pixel(x, y));
  return colours;
}

// True when the text cell shows exactly the glyph of character ch, lit pixels in colour on
// and the others in colour off.
inline bool CellShowsGlyph(const Screen& s, int row, int col, unsigned char ch, int on, int off) {
  const auto& glyph = Cp437Glyph(ch);
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const bool lit = (glyph[gy] >> (7 - gx)) & 1;
      if (s.Pixel(8 * (col - 1) + gx, 16 * (row - 1) + gy) != (lit ? on : off)) return false;
    }
  return true;
}

}  // namespace zen::test
