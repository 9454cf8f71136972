// The window's settings file: one line, "scaling fit" or "scaling whole".
#include "window/window_settings.h"

#include <string_view>

#include "fileio/files.h"

namespace zen {

namespace {
constexpr std::size_t kWindowSettingsLimit = 256;
constexpr std::string_view kFitLine = "scaling fit";
constexpr std::string_view kWholeLine = "scaling whole";
}  // namespace

std::optional<bool> ReadKeptFit(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  const FileRead read = ReadWholeFile(file, kWindowSettingsLimit);
  if (!read.ok()) return std::nullopt;
  std::string_view text = read.bytes;
  // The line as written, or edited by hand: blanks and the line end around it do not count.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text == kFitLine) return true;
  if (text == kWholeLine) return false;
  return std::nullopt;
}

int KeepFit(const std::filesystem::path& file, bool fit) {
  std::string line(fit ? kFitLine : kWholeLine);
  line += '\n';
  return WriteFileAtomically(file, line);
}

}  // namespace zen
