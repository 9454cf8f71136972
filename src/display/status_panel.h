// The game window's frames and the status column: tiles left, possible moves, score, clock.
#pragma once

#include <string>

namespace zen {

struct App;
struct GameState;

// Five characters: the number right-aligned in four (a sign place before it), then a blank.
std::string NumberField(int value);

void DrawStatusPanel(App& app);
void ShowCounts(App& app);
void ShowPossible(App& app);
// Prints the elapsed time as mm:ss and sets ShownTime; carries StartTime across midnight.
void ShowClock(App& app);
// The reading of the clock (NowTime) at which the shown time next changes.
double NextClockChange(const GameState& g);

}  // namespace zen
