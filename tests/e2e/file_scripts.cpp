// Helpers of the file tests.
#include "file_scripts.h"

#include <algorithm>
#include <sstream>

#include "plan.h"
#include "rules/deal.h"

namespace zen::e2e {

std::string OneMoveScript(std::uint64_t seed, const Preferences& prefs) {
  GameState gs = DealLikeTheGame(seed, prefs);
  // The deal must offer at least one legal cell, since front() on an empty list is undefined.
  return ClickScript(prefs.GridType, {LegalCells(gs).front()});
}

std::string GameFileLines::Text() const {
  std::string out;
  for (const auto& line : lines) {
    // The blank goes before each number, so a line of 6 and 7 becomes " 6 7" and starts with a
    // blank.
    for (const std::string& v : line) out += " " + v;
    out += "\r\n";
  }
  return out;
}

GameFileLines FileLinesOf(const GameState& gs, const std::string& elapsed) {
  auto s = [](int v) { return std::to_string(v); };
  GameFileLines f;
  f.lines.push_back(
      {s(static_cast<int>(gs.GridType)), s(gs.RedoLimit), s(gs.NextIndex), s(gs.PatternCount), s(gs.HoleCount)});
  f.lines.push_back({elapsed, s(gs.Score)});
  for (int i = 1; i <= TileCount(gs.PatternCount); ++i) f.lines.push_back({s(gs.Deal[i])});
  // The first PatternCount tiles are start tiles with no move of their own. The loop runs to
  // RedoLimit, not NextIndex: with 6 patterns and a RedoLimit of 8 it writes entries 7 and 8, and
  // with a RedoLimit of 6 none.
  for (int i = gs.PatternCount + 1; i <= gs.RedoLimit; ++i) f.lines.push_back({s(gs.MoveCell[i]), s(gs.MoveLinks[i])});
  for (int k = 1; k <= gs.HoleCount; ++k) f.lines.push_back({s(gs.HoleCell[k])});
  return f;
}

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A closing CR LF adds no empty line: "a\r\nb" and "a\r\nb\r\n" both give a and b.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  // Iterating over a missing directory would throw.
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory order is unspecified, so tests can compare the list only once it is sorted.
  std::sort(names.begin(), names.end());
  return names;
}

std::string SteadyState(const RunResult& run, const std::string& stateFile) {
  std::istringstream in(run.File(stateFile));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    bool moving = false;
    // The last entry has no closing quote, so it drops every name that begins with Possible.
    for (const char* name : {"\"NowTime\"", "\"ShownTime\"", "\"MessageText\"", "\"Possible"}) {
      moving = moving || line.find(name) != std::string::npos;
    }
    if (!moving) out += line + "\n";
  }
  return out;
}

std::string JsonField(const RunResult& run, const std::string& stateFile, const std::string& name) {
  std::istringstream in(run.File(stateFile));
  const std::string key = "\"" + name + "\": ";
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(key);
    if (at == std::string::npos) continue;
    std::string value = line.substr(at + key.size());
    // The last value of an object has no comma after it.
    if (!value.empty() && value.back() == ',') value.pop_back();
    return value;
  }
  return "<no " + name + ">";
}

int PixelsChangedOutsideClock(const IndexedImage& before, const IndexedImage& after) {
  int differ = 0;
  // The part left out is the lower right 120 by 128 pixels.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (!(y >= 352 && x >= 520) && PixelAt(before, x, y) != PixelAt(after, x, y)) ++differ;
  return differ;
}

std::string MessageShown(const RunResult& run, const std::string& textFile) {
  const auto lines = run.TextLines(textFile);
  if (lines.size() < 14) return "";
  std::string text = Cells(lines[13], 26, 28);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // With 8 blanks before "You did it!", first is 8 and the last letter is at 18, giving 11
  // characters.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Le16(int v) {
  // The unsigned cast makes the shift bring in zeros for negative values too: 500 gives F4 01, -1
  // gives FF FF.
  const auto u = static_cast<std::uint16_t>(v);
  return {static_cast<char>(u & 0xff), static_cast<char>(u >> 8)};
}

std::string Record(int score, int time, const std::string& name) {
  std::string field = name;
  // A longer name is cut, so records stay 34 bytes and record n starts at (n - 1) * 34.
  field.resize(30, ' ');
  return Le16(score) + Le16(time) + field;
}

}  // namespace zen::e2e
