// Fuzzes the help page reader. Its promise: each of the five pages is the file's bytes from
// the page's first byte up to the next "\" or the end of the file, and drawing it never
// leaves the screen, however long its lines or how many.
#include <string>

#include "dialogs/help_viewer.h"
#include "formats/help_file.h"
#include "formats/help_topics.h"
#include "fuzz_check.h"
#include "screen/screen.h"
#include "state/interface_state.h"

bool zen::fuzz::CheckInput(const std::string& file) {
  InterfaceState ui;
  LoadHelpTopicStarts(ui);
  static Screen screen;
  screen.SetGraphicsMode();
  for (int topic = 1; topic <= 5; ++topic) {
    const int start = ui.HelpTopicStart[topic];
    const std::string_view page = HelpPageBytes(file, start);
    if (static_cast<std::size_t>(start) > file.size()) {
      FUZZ_CHECK(page.empty());
      continue;
    }
    FUZZ_CHECK(page.find('\\') == std::string_view::npos);
    FUZZ_CHECK(page == std::string_view(file).substr(start - 1, page.size()));
    const std::size_t after = start - 1 + page.size();
    FUZZ_CHECK(after == file.size() || file[after] == '\\');
    DrawHelpPage(screen, page);
  }
  return true;
}
