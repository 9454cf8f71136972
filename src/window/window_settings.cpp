// The window's settings file: a line "scaling fit" or "scaling whole", and a line
// "colours game" or "colours safe", each when the player chose it.
#include "window/window_settings.h"

#include <string>
#include <string_view>

#include "fileio/files.h"

namespace zen {

namespace {
constexpr std::size_t kWindowSettingsLimit = 256;
constexpr std::string_view kFitLine = "scaling fit";
constexpr std::string_view kWholeLine = "scaling whole";
constexpr std::string_view kColoursWord = "colours ";

struct Kept {
  std::optional<bool> fit;
  std::optional<ColourSet> colours;
};

// Blanks and the line end around a line, as an editor may leave them, do not count.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

// Takes one line into `kept`; false for a line the game does not write, or a setting twice.
bool TakeLine(std::string_view line, Kept& kept) {
  if (line == kFitLine || line == kWholeLine) {
    if (kept.fit) return false;
    kept.fit = line == kFitLine;
    return true;
  }
  if (line.substr(0, kColoursWord.size()) == kColoursWord) {
    const auto colours = ColourSetNamed(line.substr(kColoursWord.size()));
    if (!colours || kept.colours) return false;
    kept.colours = colours;
    return true;
  }
  return false;
}

// All of the file, or nothing when any of it is not the game's.
Kept ReadKept(const std::filesystem::path& file) {
  if (file.empty()) return {};
  const FileRead read = ReadWholeFile(file, kWindowSettingsLimit);
  if (!read.ok()) return {};
  Kept kept;
  std::string_view text = read.bytes;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() && text.empty()) break;
    if (!TakeLine(line, kept)) return {};
  }
  return kept;
}

int WriteKept(const std::filesystem::path& file, const Kept& kept) {
  std::string text;
  if (kept.fit) (text += *kept.fit ? kFitLine : kWholeLine) += '\n';
  if (kept.colours) (text += kColoursWord).append(ColourSetName(*kept.colours)) += '\n';
  return WriteFileAtomically(file, text);
}
}  // namespace

std::optional<bool> ReadKeptFit(const std::filesystem::path& file) { return ReadKept(file).fit; }

std::optional<ColourSet> ReadKeptColours(const std::filesystem::path& file) { return ReadKept(file).colours; }

int KeepFit(const std::filesystem::path& file, bool fit) {
  Kept kept = ReadKept(file);
  kept.fit = fit;
  return WriteKept(file, kept);
}

int KeepColours(const std::filesystem::path& file, ColourSet colours) {
  Kept kept = ReadKept(file);
  kept.colours = colours;
  return WriteKept(file, kept);
}

}  // namespace zen
