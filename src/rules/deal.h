// A fresh game from the preferences: the tile set, the shuffled deal, start tiles and holes.
//
// NewGame is split here between the rules and the screen. The caller runs, in order:
//   DealNewGame (the deal itself, state only), clear the screen, MouseHide,
//   SetClockTimes(now), DrawGameScreen, StartPlayClock(now), then GameEntry.
#pragma once

#include "rules/game_state.h"
#include "rules/preferences.h"
#include "rules/random.h"

namespace zen {

// The tiles of a deal: as many whole sets of the n * n kinds (n = patternCount) as fit in 90.
int TileCount(int patternCount);

// StartCell from GridType and PatternCount, and TileCount from PatternCount.
void SetStartCells(GameState& gs);

// Builds the new deal: the unshuffled tile set, both shuffles, the start tiles at the front
// and on their cells, the holes, NextIndex, RedoLimit, Solved, GameOver, GameFileName.
// PossibleDone, Score and BestScore are zeroed too, so the screen drawn right after the deal
// never shows the previous game's values.
void DealNewGame(GameState& gs, const Preferences& prefs, Random& random);

// Before the game screen is drawn: StartTime and NowTime at the time of day.
void SetClockTimes(GameState& gs, float now);

// After the game screen is drawn (drawing time is not counted): the clock values at the time
// of day, Score and BestScore 0.
void StartPlayClock(GameState& gs, float now);

}  // namespace zen
