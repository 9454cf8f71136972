// The help file ZENDRILO.HLX: read whole, and cut into pages.
#include "formats/help_file.h"

#include <cerrno>

#include "fileio/files.h"
#include "formats/help_topics.h"

namespace zen {

// Loads the help file as one string and cuts pages out of it by their starting byte. The pages are
// views into that string, not copies, so the loaded bytes must outlive every page taken from them.
ReadResult<std::string> ReadHelpFile(const FileSystem& files) {
  const auto path = files.FindGameFile("ZENDRILO.HLX");
  if (!path) return {{}, {FileFailure::Missing, ENOENT}};
  FileRead file = ReadWholeFile(*path, kHelpFileLimit, Links::Follow);
  if (!file.ok()) return {{}, {FileFailure::Unreadable, file.error}};
  return {std::move(file.bytes), {}};
}

std::string_view HelpPageBytes(std::string_view file, int start) {
  if (start < 1 || static_cast<std::size_t>(start) > file.size()) return {};
  const std::string_view rest = file.substr(static_cast<std::size_t>(start) - 1);
  // Without an end byte find gives npos, and substr then takes all that is left.
  return rest.substr(0, rest.find(kHelpPageEnd));
}

}  // namespace zen
