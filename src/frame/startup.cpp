// StartUp: from the graphics mode and the title screen to a cleared screen for the first deal.
#include "frame/startup.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include "commands/menu_table.h"
#include "dialogs/emblem.h"
#include "dialogs/title_screen.h"
#include "display/board_drawing.h"
#include "fileio/files.h"
#include "formats/help_topics.h"
#include "formats/picture_file.h"
#include "formats/preferences_file.h"
#include "frame/slow_load.h"
#include "input/alt_letters.h"
#include "input/mouse.h"
#include "input/wait_loops.h"
#include "state/app.h"

namespace zen {

namespace {

// The game's line on standard output, then what `explain` adds on standard error.
[[noreturn]] void FatalInTextMode(App& app, const char* line, void (*explain)(const App&) = nullptr) {
  app.screen.SetTextMode();
  std::cout << line << "\n" << std::flush;
  if (explain) explain(app);
  throw ProgramEnd{1};
}

constexpr const char* kPictureFile = "ZENDRILO.pic";

std::string Shown(const std::filesystem::path& place) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(place, ec);
  return Utf8FromPath(ec ? place : absolute);
}

// After the game's own line: where the picture file was looked for, one place a line.
void TellWherePicturesWereLooked(const App& app) {
  for (const auto& place : app.files.GameFilePlaces(kPictureFile)) {
    std::error_code ec;
    const bool there = std::filesystem::is_regular_file(place, ec);
    std::cerr << "zendrilo: looked for " << Shown(place) << (there ? ": not a readable picture file" : ": not there")
              << "\n";
  }
}

// The first picture file that reads whole, in the places' order, and the broken ones before it.
struct FoundPictures {
  std::optional<ImageStore> images;
  std::vector<std::filesystem::path> skipped;
};

// Only reads files: it runs beside the title while that waits to be shown.
FoundPictures FindPictures(const FileSystem& files) {
  FoundPictures found;
  for (const auto& place : files.GameFilePlaces(kPictureFile)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(place, ec)) continue;
    ReadResult<ImageStore> read = ReadPictureFile(place);
    if (read.ok()) {
      found.images = read.value;
      break;
    }
    found.skipped.push_back(place);
  }
  return found;
}

// Without a display the game cannot show itself: it says so in text mode and ends.
void SwitchToGraphics(App& app) {
  if (!app.platform.HasDisplay()) FatalInTextMode(app, "Zendrilo requires VGA.");
  app.screen.SetGraphicsMode();
}

// The menu highlight is captured while colour 15 shows black; the palette comes later.
void CaptureMenuHighlight(App& app) {
  Screen& s = app.screen;
  s.SetPaletteEntry(15, 0);
  s.FillBox(0, 0, 138, 15, 15);
  s.SaveBlock(0, 0, 138, 15, app.ui.MenuHighlight);
  s.Clear();
}

// Without a mouse driver the game starts in keyboard mode.
void FindMouse(App& app) {
  if (MouseReset(app) == 0) app.ui.NoMouse = 1;
  app.ui.Input = app.ui.NoMouse != 0 ? InputMode::Keyboard : InputMode::Mouse;
}

void SeedRandom(App& app, std::optional<std::uint64_t> seed) {
  app.random.Seed(seed ? *seed : static_cast<std::uint64_t>(std::llround(app.platform.Clock() * 1000.0)));
}

// Graphics mode, the menu highlight, the mouse, the pointer images and the seed. Whatever
// fails here, the game has no screen to show itself on.
void SetUpDisplayOrEnd(App& app, std::optional<std::uint64_t> seed) {
  try {
    SwitchToGraphics(app);
    CaptureMenuHighlight(app);
    FindMouse(app);
    BuildPointerImages(app.ui);
    MouseHide(app);
    SeedRandom(app, seed);
  } catch (const ProgramEnd&) {
    throw;
  } catch (...) {
    FatalInTextMode(app, "Zendrilo requires VGA.");
  }
}

// Either level may exist already; no failure here stops the game.
void MakeDataDirectories(App& app) {
  try {
    (void)app.files.MakeDirectory("C:\\MORVANTA");
    (void)app.files.MakeDirectory("C:\\MORVANTA\\Zendrilo");
  } catch (...) {
  }
  // A save the game was killed in left its temporary file; one of another copy's save in
  // progress is younger than a minute.
  (void)app.files.RemoveStaleTemporaries();
}

// The game goes on without it, and each save then says that it failed; this line says why.
void ReportUnusableDataDirectory(const App& app) {
  const int error = app.files.DataDirectoryError();
  if (error == 0) return;
  std::string shown = Utf8FromPath(app.files.dataDir());
  if (shown.size() > 120) shown = shown.substr(0, 100) + "... (" + std::to_string(shown.size()) + " characters)";
  std::cerr << "zendrilo: the data directory " << shown << " can't be used (" << std::strerror(error)
            << "): nothing can be saved\n";
}

void InstallPalette(App& app) {
  std::array<std::int32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = kPalette[i];
  app.screen.SetPalette(palette);
}

// About a display frame: pictures read within it let the finished title be the first picture.
constexpr auto kLoadingShownAfter = std::chrono::milliseconds(16);

void PrintLoadingLine(App& app) {
  app.screen.Locate(30, 33);
  app.screen.Print("   Loading.....");
}

// The first picture goes out now; the window's icon (the emblem) after it, so that it does not
// hold the picture up.
void ShowTitleNow(App& app, bool& shown) {
  if (shown) return;
  shown = true;
  app.platform.Present();
  app.platform.SetIcon(kEmblemArea);
}

// The pictures are read while the title waits to be shown. A slow read (a cold disk) shows the
// title with its loading line meanwhile; a quick one leaves the title for the continue prompt.
// A picture file that is there but broken does not keep a good one further on from starting
// the game, and is named on stderr then.
void LoadPicturesOrEnd(App& app, bool& titleShown) {
  const FoundPictures found = LoadShowingWhenSlow([&files = std::as_const(app.files)] { return FindPictures(files); },
                                                  [&] { ShowTitleNow(app, titleShown); }, kLoadingShownAfter);
  if (found.images) {
    app.ui.Images = *found.images;
    for (const auto& broken : found.skipped)
      std::cerr << "zendrilo: skipped " << Shown(broken) << ": not a readable picture file\n";
    return;
  }
  // The title is on the window before the program ends.
  app.platform.AwaitFrame();
  FatalInTextMode(app, "Can't find ZENDRILO.PIC file.", TellWherePicturesWereLooked);
}

// A preferences file that is missing or can't be used gives the defaults, and says nothing.
void LoadPreferences(App& app) {
  const ReadResult<Preferences> read = ReadPreferencesFile(app.files);
  app.prefs = read.ok() ? read.value : DefaultPreferences;
}

// The emblem on both sides of the greeting, and the line that asks for a key.
void ShowContinuePrompt(App& app) {
  PutImageSlot(app, kEmblemSlot, 150, 20, PutMode::Xor);
  PutImageSlot(app, kEmblemSlot, 458, 20, PutMode::Xor);
  app.screen.Locate(30, 20);
  app.screen.Print("Click a mouse or press any key to continue.");
}

// The pointer stays hidden here: no SyncPointer. A close request goes on to the main loop,
// which takes it.
void WaitForKeyOrClick(App& app) {
  for (;;) {
    const int mask = MouseButtons(app);
    if (!app.platform.PollKey().empty() || mask != 0 || app.platform.CloseRequested()) return;
    app.platform.Idle(kNoChange);
  }
}

// A key still held or a button still down does not reach the first game.
void ClearForFirstGame(App& app) {
  app.screen.Clear();
  DrainInput(app);
}

}  // namespace

// Past the display's set-up, a failure that no rule of its own catches leaves StartUp for the
// general rule in RunGame (frame/program.cpp): "Error" and its number.
void StartUp(App& app, std::optional<std::uint64_t> seed) {
  SetUpDisplayOrEnd(app, seed);
  MakeDataDirectories(app);
  ReportUnusableDataDirectory(app);
  InstallPalette(app);
  LoadHelpTopicStarts(app.ui);
  ShowTitleScreen(app);
  PrintLoadingLine(app);
  bool titleShown = false;
  LoadAltScanCodes(app.ui);
  LoadPicturesOrEnd(app, titleShown);
  LoadPreferences(app);
  LoadMenus(app.ui);
  ShowContinuePrompt(app);
  ShowTitleNow(app, titleShown);
  WaitForKeyOrClick(app);
  ClearForFirstGame(app);
}

}  // namespace zen
