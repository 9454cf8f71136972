// Plans what a script should click: the test deals the same game as the program (same seed,
// same preferences) with the rules library and plays it out, so scripts can reach a filled or
// blocked board by clicking real cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"
#include "rules/game_state.h"
#include "rules/preferences.h"

namespace zen::e2e {

GameState DealLikeTheGame(std::uint64_t seed, const Preferences& prefs);

// The cells where the next tile is legal now.
std::vector<CellCode> LegalCells(GameState& gs);

struct Playout {
  std::vector<CellCode> moves;  // the cells, in placing order
  bool completed = false;       // every tile placed (else the last move left the board blocked)
  int score = 0;                // the move scores, without the bonus
};

// Places the next tile on a legal cell, as a click there does; the move's score.
int PlaceAt(GameState& gs, CellCode cell);

// Random legal play (its own generator, seeded by playSeed) until the deal is used up or
// no cell is legal.
Playout PlayOut(GameState gs, std::uint64_t playSeed);

// The first play-out (play seeds 1, 2, ...) of the deal of `seed` that fills the board
// (completed) or ends blocked; a test failure when none is found.
Playout FindPlayout(std::uint64_t seed, const Preferences& prefs, bool completed);

// The 4000 words of the built picture file.
std::vector<std::int16_t> PictureStore();

// The pixel at the middle of a cell's picture.
int CellMiddleX(int gridType, CellCode cell);
int CellMiddleY(int gridType, CellCode cell);

// "click X Y" lines for the moves, each followed by a short wait.
std::string ClickScript(int gridType, const std::vector<CellCode>& moves);

// The preferences file line for these settings.
std::string PreferencesLine(const Preferences& p);

// A run that finds these settings in its preferences file.
RunSetup WithPreferences(const Preferences& p);

}  // namespace zen::e2e
