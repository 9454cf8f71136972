// Script pieces and file texts shared by the saving, opening, list and question tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "rules/game_state.h"
#include "rules/preferences.h"

namespace zen::e2e {

inline const std::string kBegin = "key Enter\nwait 0.5\n";

// The Zendrilo menu's items by hot letter: Save As and Open picked, and picked with a name
// typed and confirmed.
inline const std::string kSaveAsMenu = "key Alt+P\nwait 0.2\nkey a\nwait 0.3\n";
inline const std::string kOpenMenu = "key Alt+P\nwait 0.2\nkey o\nwait 0.3\n";
inline std::string SaveAsScript(const std::string& name) {
  return kSaveAsMenu + "type " + name + "\nkey Enter\nwait 0.3\n";
}
inline std::string OpenScript(const std::string& name) {
  return kOpenMenu + "type " + name + "\nkey Enter\nwait 0.5\n";
}
inline const std::string kSaveScript = "key Alt+P\nwait 0.2\nkey s\nwait 0.3\n";
// The Preferences and High Score dialogs opened from their menus.
inline const std::string kOpenPrefs = "key Alt+O\nwait 0.2\nkey p\nwait 0.3\n";
inline const std::string kHighScore = "key Alt+H\nwait 0.2\nkey s\nwait 0.3\n";

// A click on the first legal cell of the game dealt with this seed and these preferences.
std::string OneMoveScript(std::uint64_t seed, const Preferences& prefs = {});

// A game file's values as lines of number texts, in the file's order.
struct GameFileLines {
  std::vector<std::vector<std::string>> lines;
  // Written with one blank between numbers, which the game reads like its own layout.
  std::string Text() const;
};

// The values a saved game of gs holds, with this elapsed-time text.
GameFileLines FileLinesOf(const GameState& gs, const std::string& elapsed);

// The lines of a file without their CR LF ends (a missing CR shows as a line ending in LF).
std::vector<std::string> CrLfLines(const std::string& bytes);

// The names in a directory, sorted (none when it is no directory).
std::vector<std::string> FilesIn(const std::filesystem::path& dir);

// The JSON state dump without the values that move with the clock or the input.
std::string SteadyState(const RunResult& run, const std::string& stateFile);

// The raw JSON text of one value of a state dump ("[1,2]", "7", "\"NAME.LGM\"").
std::string JsonField(const RunResult& run, const std::string& stateFile, const std::string& name);

// A 16-bit value as two little-endian bytes, and a high score record of 34 bytes: score,
// time, the name filled with blanks to 30.
std::string Le16(int v);
std::string Record(int score, int time, const std::string& name);

// The pixels that differ between two shots of the game screen, its clock corner left out.
int PixelsChangedOutsideClock(const IndexedImage& before, const IndexedImage& after);

// The message box's text (row 14), blanks trimmed.
std::string MessageShown(const RunResult& run, const std::string& textFile);

}  // namespace zen::e2e
