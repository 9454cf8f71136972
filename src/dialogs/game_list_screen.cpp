// The game file list, read from the data directory itself.
#include "dialogs/game_list_screen.h"

#include "fileio/files.h"
#include "formats/game_list.h"
#include "state/app.h"
#include "ui/controls.h"

namespace zen {

// Lists the saved-game names on a cleared screen and tells the caller where its name entry goes;
// the directory is read before anything is drawn, so a failed read can return with the old picture
// intact.
EntryPlace ListGameFiles(App& app, std::string_view extension) {
  const DirectoryList dir = app.files.ListDataDirectory();
  if (!dir.ok()) return EntryPlace::Normal;
  const std::vector<std::string> names = GameFileNames(dir.names, extension);
  Screen& s = app.screen;
  s.Clear();
  s.Locate(11, 5);
  s.Print("Directory:");
  s.NewLine();
  s.Locate(13, 1);
  for (const std::string& name : names) {
    std::string field = name;
    // Cuts longer names as well as padding short ones, so the columns stay aligned.
    field.resize(8, ' ');
    s.Print(" ");
    s.Print(field);
    s.Print(" ");
  }
  DrawFrame(app, 1, 140, 638, 478);
  return EntryPlace::Raised;
}

}  // namespace zen
