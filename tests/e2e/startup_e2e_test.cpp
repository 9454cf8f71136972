// Start-up as a player sees it: the title screen, the fatal messages, the preferences,
// the input mode and the continue prompt.
#include <gtest/gtest.h>

#include <sstream>

#include "harness.h"

namespace zen::e2e {
namespace {

TEST(StartUp, TitleScreenShowsItsTextsEmblemAndPrompt) {
  const auto run = RunScript("wait 1\nshot title.png\ntext title.txt\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.TextLines("title.txt");
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(Cells(lines[1], 32, 22), "Welcome to ZENDRILO.  ");
  EXPECT_EQ(Cells(lines[2], 33, 17), "DOS version 1.082");
  EXPECT_EQ(Cells(lines[3], 30, 24), "Copyright 2026 Morvanta.");
  EXPECT_EQ(Cells(lines[26], 24, 34), "This program may be freely copied.");
  EXPECT_EQ(Cells(lines[29], 20, 43), "Click a mouse or press any key to continue.");

  const auto shot = run.Shot("title.png");
  // The eight letters of the name in eight colours (the first pixel row of each glyph that is lit).
  const int letterColours[8] = {9, 1, 10, 11, 12, 4, 13, 14};
  for (int i = 0; i < 8; ++i) {
    int found = -1;
    for (int y = 16; y < 32 && found < 0; ++y) {
      for (int x = 8 * (42 + i); x < 8 * (43 + i); ++x) {
        if (PixelAt(shot, x, y) != 0) found = PixelAt(shot, x, y);
      }
    }
    EXPECT_EQ(found, letterColours[i]) << "letter " << i;
  }
  // The four woven bands, and the small hole inside an inner arc stays black.
  EXPECT_EQ(PixelAt(shot, 252, 172), 11);
  EXPECT_EQ(PixelAt(shot, 252, 244), 13);
  EXPECT_EQ(PixelAt(shot, 288, 172), 9);
  EXPECT_EQ(PixelAt(shot, 360, 172), 12);
  EXPECT_EQ(PixelAt(shot, 284, 170), 0);
  // Nothing of the emblem outside its bounds, between the credit lines.
  for (int y = 80; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x >= 218 && x <= 422 && y >= 138 && y <= 342) continue;
      ASSERT_EQ(PixelAt(shot, x, y), 0) << x << "," << y;
    }
  }
  // The decoration pair flanks the greeting.
  auto anyLit = [&](int x0, int y0) {
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = x0; x < x0 + 16; ++x)
        if (PixelAt(shot, x, y) != 0) return true;
    return false;
  };
  EXPECT_TRUE(anyLit(150, 20));
  EXPECT_TRUE(anyLit(458, 20));
  // The palette is the game's own: attribute 10 is orange (63, 40, 0).
  EXPECT_EQ(shot.palette[10], (RgbColour{255, 162, 0}));
}

TEST(StartUp, FatalFailuresPrintTheirLineAndEndWithStatusOne) {
  RunSetup noPictures;
  noPictures.withAssets = false;
  const auto missing = RunScript("wait 1\n", {}, noPictures);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "Can't find ZENDRILO.PIC file.\n");
  // Then every place looked in, on standard error.
  const std::string here = std::filesystem::canonical(missing.dir).string();
  EXPECT_EQ(missing.err, "zendrilo: looked for " + here +
                             "/ZENDRILO.PIC: not there\n"
                             "zendrilo: looked for " +
                             here + "/no-assets/ZENDRILO.PIC: not there\n");

  RunSetup shortPictures;
  shortPictures.withAssets = false;
  shortPictures.files = {{"ZENDRILO.PIC", "1, 2, 3\r\n"}};
  const auto truncated = RunScript("wait 1\n", {}, shortPictures);
  EXPECT_EQ(truncated.status, 1);
  EXPECT_EQ(truncated.out, "Can't find ZENDRILO.PIC file.\n");
  const std::string there = std::filesystem::canonical(truncated.dir).string();
  EXPECT_EQ(truncated.err, "zendrilo: looked for " + there +
                               "/ZENDRILO.PIC: not a readable picture file\n"
                               "zendrilo: looked for " +
                               there + "/no-assets/ZENDRILO.PIC: not there\n");

  RunSetup noDisplay;
  noDisplay.headless = false;
  noDisplay.env = {"SDL_VIDEODRIVER=no-such-driver", "DISPLAY=", "WAYLAND_DISPLAY="};
  const auto vga = RunScript("", {}, noDisplay);
  EXPECT_EQ(vga.status, 1);
  EXPECT_EQ(vga.out, "Zendrilo requires VGA.\n");
}

TEST(StartUp, ABrokenPictureFileHereIsSkippedForAGoodOneFurtherOn) {
  RunSetup setup;
  setup.files = {{"ZENDRILO.PIC", "1, 2, 3\r\n"}};
  const auto run = RunScript("wait 1\nkey Enter\nwait 0.5\nstate s.json\n", {}, setup);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "zendrilo: skipped " + std::filesystem::canonical(run.dir).string() +
                         "/ZENDRILO.PIC: not a readable picture file\n");
  // The game is dealt.
  EXPECT_EQ(run.StateInt("s.json", "NextIndex"), 7);
}

std::string PreferencesOf(const RunResult& run, const std::string& file) {
  const std::string json = run.File(file);
  const auto at = json.find("\"Preferences\": ");
  if (at == std::string::npos) return "";
  return json.substr(at + 15, json.find('}', at) - at - 14);
}

TEST(StartUp, PreferencesFileIsReadWholeOrNotAtAll) {
  const std::string defaults =
      "{\"ShowAllMoves\": 0, \"AskSaveChange\": 1, \"EnableUndoRedo\": 1, \"PatternCount\": 6, "
      "\"HoleCount\": 0, \"GridType\": 1}";
  const std::string oversized = std::string(" 1 0 0 4 2 0\r\n") + std::string(4096, ' ');
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    std::string expected;
    const char* file = "data/ZENDRILO.PRF";
  } cases[] = {
      {"missing", nullptr, defaults},
      {"five numbers", " 0  1  1  4  2 \r\n", defaults},
      {"not a number", " 1 0 0 4 x 0\r\n", defaults},
      {"out of range", " 0 1 1 9 0 1\r\n", defaults},
      {"one per line", "1\r\n0\r\n0\r\n4\r\n2\r\n0\r\n",
       "{\"ShowAllMoves\": 1, \"AskSaveChange\": 0, \"EnableUndoRedo\": 0, \"PatternCount\": 4, "
       "\"HoleCount\": 2, \"GridType\": 0}"},
      // A directory of that name, or a file past any size the line can have, is unreadable.
      {"a directory", "", defaults, "data/ZENDRILO.PRF/inside"},
      {"over 4 KB", oversized.c_str(), defaults},
  };
  for (const Case& c : cases) {
    RunSetup setup;
    if (c.content) setup.files = {{c.file, c.content}};
    const auto run = RunScript("key Enter\nwait 1\nstate s.json\n", {}, setup);
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_EQ(PreferencesOf(run, "s.json"), c.expected) << c.name;
  }
  // The game dealt after a full file uses its board settings.
  RunSetup square;
  square.files = {
      {"data/ZENDRILO.PRF", " 0             1             1             4             0             0 \r\n"}};
  const auto run = RunScript("key Enter\nwait 1\nstate s.json\n", {}, square);
  EXPECT_EQ(run.StateInt("s.json", "GridType"), 0);
  EXPECT_EQ(run.StateInt("s.json", "PatternCount"), 4);
}

TEST(StartUp, InputModeFollowsTheMouseDriver) {
  const auto withMouse = RunScript("key Enter\nwait 1\nstate s.json\n");
  EXPECT_EQ(withMouse.StateInt("s.json", "NoMouse"), 0);
  EXPECT_EQ(withMouse.StateInt("s.json", "KeyboardMode"), 0);
  EXPECT_EQ(withMouse.StateInt("s.json", "PointerDrawn"), 0);

  const auto noMouse = RunScript("key Enter\nwait 1\nstate s.json\n", {"--no-mouse"});
  EXPECT_EQ(noMouse.StateInt("s.json", "NoMouse"), 1);
  EXPECT_EQ(noMouse.StateInt("s.json", "KeyboardMode"), 1);
  EXPECT_EQ(noMouse.StateInt("s.json", "PointerDrawn"), 1);
}

TEST(StartUp, HeldButtonAtThePromptKeepsTheGameWaitingUntilReleased) {
  const auto run = RunScript(
      "wait 0.5\npress left\nwait 1\nstate held.json\ntext held.txt\nrelease left\nwait 1\nstate played.json\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.StateInt("held.json", "NextIndex"), 0);
  const auto held = run.TextLines("held.txt");
  EXPECT_EQ(held[29], std::string(80, ' '));  // the prompt is gone: the screen is cleared
  EXPECT_EQ(run.StateInt("played.json", "NextIndex"), 7);
}

TEST(StartUp, KeysTypedAtThePromptDoNotReachTheGame) {
  // In keyboard mode Right would move the arrow; typed along with the continue key it is drained.
  const auto run = RunScript("type x\nkey Right\nkey Right\nwait 1\nstate s.json\n", {"--no-mouse"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.StateInt("s.json", "PointerX"), 297);
  EXPECT_EQ(run.StateInt("s.json", "PointerY"), 233);
}

TEST(StartUp, PresentDataDirectoryAndBadCommandLines) {
  RunSetup present;
  present.files = {{"data/keep.txt", "x"}};
  EXPECT_EQ(RunScript("key Enter\nwait 1\n", {}, present).status, 0);

  // A missing data directory is made, both levels of it.
  const auto fresh = RunScript("key Enter\nwait 1\n", {"--data-dir", "company/product"});
  EXPECT_EQ(fresh.status, 0);
  EXPECT_TRUE(std::filesystem::is_directory(fresh.dir / "company" / "product"));

  const auto unknown = RunScript("", {"--frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("usage: zendrilo"), std::string::npos);

  const auto badLine = RunScript("wait 1\njump 3 4\n");
  EXPECT_EQ(badLine.status, 2);
  EXPECT_NE(badLine.err.find("2"), std::string::npos);
}

TEST(StartUp, AWindowScaleTooLargeForTheDesktopIsLoweredWithOneLine) {
  // SDL's dummy desktop is 1024x768: the window opens at 1x. Without the picture file the
  // game ends right after the title, so each run is short.
  RunSetup window;
  window.headless = false;
  window.withAssets = false;
  window.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  struct Case {
    std::vector<std::string> args;
    std::string said;
  } const cases[] = {
      {{"--scale", "3"}, "zendrilo: --scale 3 does not fit the desktop; using 1\n"},
      {{"--scale", "1"}, ""},
      {{"--scale", "fit"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const auto run = RunScript("", c.args, window);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Can't find ZENDRILO.PIC file.\n");
    EXPECT_EQ(run.err.substr(0, run.err.find("zendrilo: looked for")), c.said);
  }
}

TEST(StartUp, HelpSaysWhatEachOptionDoesAndShortFormsWork) {
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    const auto run = RunScript("", {help});
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "usage: zendrilo [OPTION]...");
    for (const char* option : {"--data-dir", "--assets-dir", "--fullscreen", "--scale", "--no-mouse", "--colours",
                               "--seed", "--help", "--version", "--headless", "--script", "--time", "--audio-log"}) {
      EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    while (std::getline(lines, line)) {
      // An option, then at least two blanks, then what it does, all within 100 columns.
      const auto gap = line.find("  ", 2);
      ASSERT_NE(gap, std::string::npos) << line;
      EXPECT_EQ(line.rfind("  -", 0), 0u) << line;
      EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos) << line;
      EXPECT_LT(line.size(), 100u) << line;
    }
  }
  for (const char* version : {"--version", "-v"}) {
    const auto run = RunScript("", {version});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Zendrilo ", 0), 0u) << run.out;
  }
}

}  // namespace
}  // namespace zen::e2e
