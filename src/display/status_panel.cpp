// The window frame, the board well, the emblem and the status column with its clock.
#include "display/status_panel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "display/board_drawing.h"
#include "platform/time_of_day.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

namespace {

// The last `width` characters of a printed number (the text is never shorter).
std::string LastChars(const char* text, std::size_t width) {
  const std::string_view all(text);
  return std::string(all.substr(all.size() - width));
}

// "0" in front, last two characters kept.
std::string TwoDigits(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0%ld", value);
  return LastChars(text, 2);
}

}  // namespace

std::string NumberField(int value) {
  // A blank for the sign of a positive number, then padded on the left to four places.
  char text[32];
  std::snprintf(text, sizeof text, "   %s%d", value >= 0 ? " " : "", value);
  return LastChars(text, 4) + " ";
}

void DrawStatusPanel(App& app) {
  Screen& s = app.screen;
  DrawFrame(app, 40, 60, 600, 426);
  PutImageSlot(app, 15, 45, 63, PutMode::Xor);
  DrawFrame(app, 511, 406, 64, 80);  // reversed corners: a sunken well
  s.SetColour(15);
  ShowCounts(app);
  s.SetColour(7);
  PrintAt(s, 7, 68, "Next");
  PrintAt(s, 14, 67, "Possible");
  PrintAt(s, 15, 68, "Moves");
  PrintAt(s, 19, 68, "Score");
  PrintAt(s, 23, 68, "Time");
  s.SetColour(15);
  ShowClock(app);
}

void ShowCounts(App& app) {
  const GameState& g = app.game;
  PrintAt(app.screen, 11, 67, NumberField(g.TileCount - g.NextIndex + 1));
  PrintAt(app.screen, 20, g.Score > 99 ? 68 : 67, NumberField(g.Score));
  ShowPossible(app);
}

void ShowPossible(App& app) {
  const GameState& g = app.game;
  PrintAt(app.screen, 16, 67, g.PossibleDone == 1 ? NumberField(g.PossibleCount) : "  --  ");
}

double NextClockChange(const GameState& g) {
  const double start = g.NowTime < g.StartTime ? g.StartTime - kDaySeconds : g.StartTime;
  const double elapsed = static_cast<double>(g.NowTime) - start;
  return start + std::floor(elapsed) + 1.0;
}

void ShowClock(App& app) {
  GameState& g = app.game;
  if (g.NowTime < g.StartTime) g.StartTime -= kDaySeconds;
  // Whole seconds in a wide integer: a game left open for hours must not overflow.
  const long seconds = static_cast<long>(std::floor(static_cast<double>(g.NowTime) - static_cast<double>(g.StartTime)));
  PrintAt(app.screen, 24, 68, TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60));
  app.ui.ShownTime = g.NowTime;
}

}  // namespace zen
