// Places tiles in the real game loop on the windowed backend and measures the wall time from
// the click to the "Possible" count being complete and shown. Uses SDL's dummy drivers
// unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say otherwise.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "commands/menu_table.h"
#include "display/board_drawing.h"
#include "frame/main_loop.h"
#include "frame/new_game.h"
#include "frame/startup.h"
#include "rules/board.h"
#include "rules/placement.h"
#include "state/app.h"
#include "window/window_backend.h"

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  using Clock = std::chrono::steady_clock;
  auto platform = zen::MakeSdlPlatform(zen::SdlOptions{});
  if (!platform->HasDisplay()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  zen::FileSystem files("/nonexistent", "/nonexistent");
  zen::Random random(7);
  zen::GameState game;
  zen::Preferences prefs;
  zen::InterfaceState ui;
  zen::App app{*platform, platform->screen(), files, random, game, prefs, ui};
  app.screen.SetGraphicsMode();
  std::array<std::int32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = zen::kPalette[i];
  app.screen.SetPalette(palette);
  zen::BuildPointerImages(ui);
  zen::LoadMenus(ui);
  ui.Input = zen::InputMode::Keyboard;  // the buttons are not read at the loop head

  std::vector<double> ms;
  for (int round = 0; round < 5; ++round) {
    zen::NewGame(app);
    zen::GameEntry(app);
    // The last tile is left unplaced: its completion would wait for the player at the message.
    while (game.NextIndex < game.TileCount) {
      // Let the count of the previous move finish, as it would while the player looks.
      while (game.PossibleDone == 0) zen::IdleStep(app);
      std::vector<zen::CellCode> legal;
      zen::ForEachCell(game, [&](int c, int r) {
        if (zen::LegalityTest(game, c, r)) legal.push_back(zen::MakeCell(c, r));
      });
      if (legal.empty()) break;
      const zen::CellCode cell = legal[legal.size() / 2];
      const int c = zen::CellColumn(cell), r = zen::CellRow(cell);
      const zen::PixelPos at = zen::CellOrigin(app, c, r);
      const auto start = Clock::now();
      zen::Continuation next = zen::BoardClick(app, {at.x + 16, at.y + 16});
      while (game.PossibleDone == 0 && game.GameOver == 0) {
        next = next == zen::Continuation::IdleStep ? zen::IdleStep(app) : zen::LoopHead(app);
      }
      platform->AwaitFrame();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  std::printf("placement to complete Possible count shown: median %.3f ms, max %.3f ms over %zu moves\n",
              ms[ms.size() / 2], ms.back(), ms.size());
  return 0;
}
