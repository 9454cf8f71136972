// The help file ZENDRILO.HLX: read whole, and cut into pages.
#include "formats/help_file.h"

#include <cerrno>

#include "fileio/files.h"
#include "state/app.h"
#include "ui/failure_rules.h"

namespace zen {

std::optional<std::string> ReadHelpFile(App& app) {
  FileStepRule rule(app, FailureReport::Message, "ZENDRILO.HLX file error.");
  const auto path = app.files.FindGameFile("ZENDRILO.HLX");
  if (!path) {
    rule.Fail(ENOENT);
    return std::nullopt;
  }
  FileRead file = ReadWholeFile(*path, kHelpFileLimit, Links::Follow);
  if (!file.ok()) {
    rule.Fail(file.error);
    return std::nullopt;
  }
  return std::move(file.bytes);
}

std::string_view HelpPageBytes(std::string_view file, int start) {
  if (start < 1 || static_cast<std::size_t>(start) > file.size()) return {};
  const std::string_view rest = file.substr(static_cast<std::size_t>(start) - 1);
  return rest.substr(0, rest.find('\\'));
}

}  // namespace zen
