// Fuzzes the preferences reader. Its promise: the text is refused (the game then takes the
// defaults), or all six values lie within their ranges, and the file's own one-line layout
// of them reads back the same.
#include <cstdio>
#include <string>

#include "formats/preferences_file.h"
#include "fuzz_check.h"

namespace {

std::optional<zen::Preferences> Read(std::string text) {
  zen::NumberReader reader(std::move(text));
  return zen::ReadPreferences(reader);
}

// Six values in 14-character zones, each with its sign position and trailing blank, CR LF.
std::string Line(const zen::Preferences& p) {
  std::string line;
  for (int v : {p.ShowAllMoves, p.AskSaveChange, p.EnableUndoRedo, p.PatternCount, p.HoleCount, p.GridType}) {
    if (!line.empty()) line.resize((line.size() / 14 + 1) * 14, ' ');
    line += v < 0 ? '-' : ' ';
    line += std::to_string(v < 0 ? -v : v);
    line += ' ';
  }
  return line + "\r\n";
}

}  // namespace

bool zen::fuzz::CheckInput(const std::string& text) {
  const auto prefs = Read(text);
  if (!prefs) return false;
  const auto flag = [](int v) { return v == 0 || v == 1; };
  FUZZ_CHECK(flag(prefs->ShowAllMoves));
  FUZZ_CHECK(flag(prefs->AskSaveChange));
  FUZZ_CHECK(flag(prefs->EnableUndoRedo));
  FUZZ_CHECK(prefs->PatternCount >= 4 && prefs->PatternCount <= 6);
  FUZZ_CHECK(prefs->HoleCount >= 0 && prefs->HoleCount <= 4);
  FUZZ_CHECK(flag(prefs->GridType));
  const std::string line = Line(*prefs);
  FUZZ_CHECK(line.size() == 75);
  FUZZ_CHECK(Read(line) == prefs);
  return true;
}
