// The help viewer as a player meets it: the index, topics by key and by click, the pages of
// the help file, the page bar's keys and click bands, the held clock and a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "harness.h"
#include "plan.h"
#include "screen/screen.h"

namespace zen::e2e {
namespace {

const char* kStart = "key Enter\nwait 0.5\n";
const char* kOpenHelp = "key Alt+H\nwait 0.2\nkey h\nwait 0.3\n";
const std::vector<std::string> kArgs = {"--seed", "11"};

const char* kPageTitles[] = {"INTRODUCTION", "MENU", "PREFERENCES", "SCORING", "ABOUT MORVANTA"};

// What a text dump shows: "index", "page N", "game" (the help is closed) or "?".
std::string Where(const RunResult& run, const std::string& dump) {
  if (Row(run, dump, 3, 34, 13) == "Zendrilo Help") return "index";
  for (int p = 0; p < 5; ++p) {
    const std::string title = kPageTitles[p];
    if (Row(run, dump, 2, 2, static_cast<int>(title.size()) + 1) == title + " ") return "page " + std::to_string(p + 1);
  }
  if (Row(run, dump, 7, 68, 4) == "Next") return "game";
  return "?";
}

// Built up with append: GCC 12 reports a false overlap for a literal plus a string in the
// Release build, where warnings are errors.
std::string Dump(int n) { return std::string("t").append(std::to_string(n)).append(".txt"); }
std::string Text(int n) { return std::string("text ").append(Dump(n)).append("\n"); }

TEST(HelpViewer, TheIndexShowsItsTopicsInFramesBetweenTwoEmblems) {
  const auto run = RunScript(std::string(kStart) + kOpenHelp + "text index.txt\nshot index.png\n", kArgs);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "index.txt", 3, 34, 13), "Zendrilo Help");
  EXPECT_EQ(Row(run, "index.txt", 9, 30, 5), "Index");
  const char* entries[] = {"1.  Introduction", "2.     Menu",       "3.  Preferences",
                           "4.    Scoring",    "5. About MORVANTA", "0.   Exit Help"};
  for (int i = 0; i < 6; ++i) {
    const std::string entry = entries[i];
    EXPECT_EQ(Row(run, "index.txt", 11 + 2 * i, 32, static_cast<int>(entry.size())), entry);
  }
  EXPECT_EQ(Row(run, "index.txt", 27, 18, 49), "Click on a topic or type a topic number for help.");

  const IndexedImage shot = run.Shot("index.png");
  for (int c = 3; c <= 8; ++c) {
    const int top = 32 * c + 57, bottom = 32 * c + 84, middle = (top + bottom) / 2;
    // Raised: light top and left, dark bottom and right, the second ring outside the first.
    for (const int y : {top, top - 1}) EXPECT_EQ(PixelAt(shot, 320, y), 15) << "frame " << c;
    for (const int y : {bottom, bottom + 1}) EXPECT_EQ(PixelAt(shot, 320, y), 8) << "frame " << c;
    for (const int x : {240, 239}) EXPECT_EQ(PixelAt(shot, x, middle), 15) << "frame " << c;
    for (const int x : {400, 401}) EXPECT_EQ(PixelAt(shot, x, middle), 8) << "frame " << c;
  }
  // The frame around the whole screen.
  for (const auto& [x, y, colour] : {std::tuple{320, 0, 15},
                                     {320, 1, 15},
                                     {0, 240, 15},
                                     {1, 240, 15},
                                     {320, 478, 8},
                                     {320, 479, 8},
                                     {638, 240, 8},
                                     {639, 240, 8}}) {
    EXPECT_EQ(PixelAt(shot, x, y), colour) << x << "," << y;
  }
  // The emblem of image slot 14, put by exclusive or at (150,20) and at (458,20).
  const std::vector<std::int16_t> store = PictureStore();
  ASSERT_EQ(store.size(), 4000u);
  Screen expected;
  expected.SetGraphicsMode();
  const std::span<const Word> slot14 = std::span<const Word>(store).subspan(258 * 14, 258);
  expected.PutBlock(150, 20, slot14, PutMode::Xor);
  expected.PutBlock(458, 20, slot14, PutMode::Xor);
  int lit = 0;
  for (const int left : {150, 458}) {
    for (int y = 20; y < 64; ++y) {
      for (int x = left; x < left + 100; ++x) {
        ASSERT_EQ(PixelAt(shot, x, y), expected.Pixel(x, y)) << x << "," << y;
        lit += expected.Pixel(x, y) != 0;
      }
    }
  }
  EXPECT_GT(lit, 100);
}

TEST(HelpViewer, TheIndexOpensATopicByKeyOrByClickBand) {
  struct Case {
    std::string input;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {"key 1", "page 1"},
      {"key 2", "page 2"},
      {"key 3", "page 3"},
      {"key 4", "page 4"},
      {"key 5", "page 5"},
      {"key 0", "game"},
      {"key 6", "game"},
      {"key Esc", "game"},
      {"key 7", "page 1"},
      {"key q", "page 1"},
      {"key Enter", "page 1"},
      {"key Down", "page 1"},
      // The 32-pixel bands from y 152; x does not matter.
      {"click 20 151", "page 1"},
      {"click 20 152", "page 1"},
      {"click 600 183", "page 1"},
      {"click 600 184", "page 2"},
      {"click 320 311", "page 5"},
      {"click 320 312", "game"},
      {"click 20 343", "game"},
      {"click 20 344", "page 1"},
      {"click 20 470", "page 1"},
  };
  std::string script = kStart;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    script += std::string(kOpenHelp) + cases[i].input + "\nwait 0.3\n" + Text(static_cast<int>(i));
    // Back to the game from a page; from the game an Esc does nothing.
    script += "key Esc\nwait 0.3\n";
  }
  const auto run = RunScript(script, kArgs);
  ASSERT_EQ(run.status, 0) << run.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Where(run, Dump(static_cast<int>(i))), cases[i].shows) << cases[i].input;
  }
}

TEST(HelpViewer, ThePageBarKeysMoveBetweenPagesAndBothEndsGoBackToTheIndex) {
  struct Case {
    const char* page;
    const char* key;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {"2", "Enter", "page 3"}, {"2", "n", "page 3"}, {"2", "Space", "page 3"}, {"2", "Right", "page 3"},
      {"2", "F1", "page 3"},    {"2", "p", "page 1"}, {"2", "Alt+P", "page 1"}, {"2", "Left", "page 1"},
      {"2", "i", "index"},      {"2", "Up", "index"}, {"2", "x", "game"},       {"2", "Alt+X", "game"},
      {"2", "Esc", "game"},     {"5", "n", "index"},  {"5", "Right", "index"},  {"1", "p", "index"},
      {"1", "Left", "index"},   {"4", "p", "page 3"}, {"5", "x", "game"},
  };
  std::string script = kStart;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    script += std::string(kOpenHelp) + "key " + cases[i].page + "\nwait 0.3\nkey " + cases[i].key + "\nwait 0.3\n" +
              Text(static_cast<int>(i)) + "key Esc\nwait 0.3\n";
  }
  const auto run = RunScript(script, kArgs);
  ASSERT_EQ(run.status, 0) << run.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Where(run, Dump(static_cast<int>(i))), cases[i].shows)
        << "page " << cases[i].page << ", " << cases[i].key;
  }
}

TEST(HelpViewer, ThePageBarTakesClicksInItsBandsFromX315AndY440) {
  struct Case {
    int x, y;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {314, 450, "ignored"}, {315, 450, "index"},  {394, 460, "index"},   {395, 460, "page 1"}, {474, 470, "page 1"},
      {475, 470, "page 3"},  {554, 479, "page 3"}, {555, 440, "game"},    {634, 455, "game"},   {635, 455, "ignored"},
      {500, 439, "ignored"}, {500, 440, "page 3"}, {100, 200, "ignored"},
  };
  std::string script = kStart;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int n = static_cast<int>(i);
    script += std::string(kOpenHelp) + "key 2\nwait 0.3\nclick " + std::to_string(cases[i].x) + " " +
              std::to_string(cases[i].y) + "\nwait 0.3\n" + Text(2 * n);
    // After an ignored click, any other key still means Next.
    script += "key z\nwait 0.3\n" + Text(2 * n + 1) + "key Esc\nwait 0.3\n";
  }
  const auto run = RunScript(script, kArgs);
  ASSERT_EQ(run.status, 0) << run.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int n = static_cast<int>(i);
    const bool ignored = cases[i].shows == "ignored";
    EXPECT_EQ(Where(run, Dump(2 * n)), ignored ? "page 2" : cases[i].shows) << cases[i].x << "," << cases[i].y;
    if (ignored) {
      EXPECT_EQ(Where(run, Dump(2 * n + 1)), "page 3") << cases[i].x << "," << cases[i].y;
    }
  }
}

TEST(HelpViewer, PagesShowTheHelpFileFromRow2WithTheBarBelow) {
  const auto run = RunScript(std::string(kStart) + kOpenHelp + "key 4\nwait 0.3\ntext p.txt\nshot p.png\n", kArgs);
  ASSERT_EQ(run.status, 0) << run.err;
  // The page's lines as the help file holds them, from row 2.
  std::ifstream in(std::string(ZENDRILO_ASSETS) + "/ZENDRILO.HLX", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 3371u);
  const std::string page = file.substr(2699 - 1, file.find('\\', 2699 - 1) - (2699 - 1));
  std::size_t row = 2, at = 0;
  for (std::size_t end; (end = page.find("\r\n", at)) != std::string::npos; at = end + 2, ++row) {
    // The viewer starts the first line at column 2; the file gives later lines their blank.
    std::string shown = page.substr(at, end - at);
    if (row > 2 && !shown.empty()) shown.erase(0, 1);
    shown.resize(78, ' ');
    EXPECT_EQ(Row(run, "p.txt", static_cast<int>(row), 2, 78), shown) << "row " << row;
  }
  EXPECT_GT(row, 8u);
  EXPECT_EQ(Row(run, "p.txt", 29, 43, 34).substr(1, 3), "nde");
  const IndexedImage shot = run.Shot("p.png");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(PixelAt(shot, 80 * i + 260, 440), 15) << "bar frame " << i;
    EXPECT_EQ(PixelAt(shot, 80 * i + 260, 470), 8) << "bar frame " << i;
  }
  // The hot letters I, P, N and x underlined at y 461.
  for (const int x : {336, 343, 415, 422, 495, 502, 583, 590}) EXPECT_EQ(PixelAt(shot, x, 461), 15) << x;
  for (const int x : {335, 344, 414, 423, 494, 503, 582, 591}) EXPECT_EQ(PixelAt(shot, x, 461), 0) << x;
}

TEST(HelpViewer, APageEndsAtItsBackslashOrTheEndOfTheFileAndCarriageReturnsAreSkipped) {
  std::string hlx = "xx";
  // The first line fills columns 2 to 79: a CR shown after it would wrap to another row.
  hlx += "Line one" + std::string(70, '-') + "\r\nLine two\\NOT SHOWN\r\n";
  hlx.resize(1309 - 1, '.');
  hlx += "\\";  // page 2 ends at its first byte
  hlx.resize(3371 - 1, '.');
  hlx += "Last page\r\nno backslash";
  RunSetup setup;
  setup.files = {{"ZENDRILO.HLX", hlx}};
  const auto run = RunScript(std::string(kStart) + kOpenHelp + "key 1\nwait 0.3\ntext one.txt\nkey Esc\nwait 0.3\n" +
                                 kOpenHelp + "key 5\nwait 0.3\ntext five.txt\nkey Esc\nwait 0.3\n" + kOpenHelp +
                                 "key 2\nwait 0.3\ntext two.txt\n",
                             kArgs, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "one.txt", 2, 1, 80), "#Line one" + std::string(70, '-') + "#");
  EXPECT_EQ(Row(run, "one.txt", 3, 1, 12), "#ine two    ");
  EXPECT_EQ(Row(run, "five.txt", 2, 2, 10), "Last page ");
  EXPECT_EQ(Row(run, "five.txt", 3, 2, 12), "o backslash ");
  // Page 2 is empty.
  EXPECT_EQ(Row(run, "two.txt", 2, 2, 40), std::string(40, ' '));
  for (const char* dump : {"one.txt", "five.txt", "two.txt"}) {
    for (const std::string& line : run.TextLines(dump)) EXPECT_EQ(line.find("NOT SHOWN"), std::string::npos) << dump;
  }
}

TEST(HelpViewer, TheGameClockDoesNotRunWhileTheViewerIsOpen) {
  const auto run = RunScript(std::string(kStart) + "wait 600\ntext before.txt\n" + kOpenHelp +
                                 "wait 600\nkey Esc\nwait 0.3\n" + "text after.txt\nwait 5\ntext later.txt\n",
                             kArgs);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Row(run, "before.txt", 24, 68, 5), "10:00");
  EXPECT_EQ(Row(run, "after.txt", 24, 68, 5), "10:00");
  EXPECT_EQ(Row(run, "later.txt", 24, 68, 5), "10:05");

  // A game that is over keeps the time it stopped at, however long ago that was.
  const Playout p = FindPlayout(11, Preferences{}, false);
  const auto over =
      RunScript(std::string(kStart) + ClickScript(1, p.moves) + "wait 3\nkey Enter\nwait 100\ntext before.txt\n" +
                    kOpenHelp + "wait 50\nkey Esc\nwait 0.3\ntext after.txt\n",
                kArgs);
  ASSERT_EQ(over.status, 0) << over.err;
  EXPECT_EQ(over.File("before.txt").find("No more moves."), std::string::npos) << "the box is closed";
  const std::string stopped = Row(over, "before.txt", 24, 68, 5);
  EXPECT_EQ(Row(over, "after.txt", 24, 68, 5), stopped);
  // The board filled up in well under 100 seconds, so the time did not move on to the viewer's opening.
  EXPECT_LT(stopped, "01:40");

  // The move that blocks the game, with the help opened by keys typed while the button was
  // held: the viewer is open before the possible moves are counted, and once it closes the
  // blocked game shows the time of that move.
  const CellCode last = p.moves.back();
  const std::vector<CellCode> head(p.moves.begin(), p.moves.end() - 1);
  const auto blocked =
      RunScript(std::string(kStart) + ClickScript(1, head) + "wait 30\ntext before.txt\n" + "move " +
                    std::to_string(CellMiddleX(1, last)) + " " + std::to_string(CellMiddleY(1, last)) +
                    "\npress\nkey Alt+H\nkey h\nrelease\nwait 0.3\ntext help.txt\nwait 600\nkey Esc\n" +
                    "wait 0.3\ntext after.txt\n",
                kArgs);
  ASSERT_EQ(blocked.status, 0) << blocked.err;
  EXPECT_EQ(Where(blocked, "help.txt"), "index");
  EXPECT_EQ(Row(blocked, "after.txt", 14, 26, 28), "       No more moves.       ");
  auto seconds = [&](const std::string& dump) {
    const std::string clock = Row(blocked, dump, 24, 68, 5);
    return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
  };
  const int moved = seconds("before.txt");
  EXPECT_GE(seconds("after.txt"), moved);
  EXPECT_LE(seconds("after.txt"), moved + 1);
}

TEST(HelpViewer, AMissingOrUnreadableHelpFileIsReportedAndTheGameGoesOn) {
  std::ifstream in(std::string(ZENDRILO_ASSETS) + "/ZENDRILO.PIC", std::ios::binary);
  const std::string pictures((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RunSetup missing;
  missing.withAssets = false;  // the picture file is found in the current directory, no help file anywhere
  missing.files = {{"ZENDRILO.PIC", pictures}};
  RunSetup tooLarge;  // found first in the current directory, but past what the viewer reads
  tooLarge.files = {{"ZENDRILO.HLX", std::string(1024 * 1024 + 1, ' ')}};
  for (const auto& [what, setup] : {std::pair{"missing", missing}, std::pair{"too large", tooLarge}}) {
    const auto run = RunScript(std::string(kStart) + "text game.txt\n" + kOpenHelp +
                                   "text box.txt\nkey Enter\nwait 0.3\n" + "text after.txt\nstate s.json\n",
                               kArgs, setup);
    ASSERT_EQ(run.status, 0) << what << ": " << run.err;
    EXPECT_EQ(Row(run, "box.txt", 14, 26, 28), "  ZENDRILO.HLX file error.  ") << what;
    EXPECT_EQ(Where(run, "after.txt"), "game") << what;
    EXPECT_EQ(Row(run, "after.txt", 14, 26, 28), Row(run, "game.txt", 14, 26, 28)) << what;
    EXPECT_EQ(run.StateInt("s.json", "GameOver"), 0) << what;
    if (std::string(what) == "missing") {
      EXPECT_FALSE(std::filesystem::exists(run.dir / "ZENDRILO.HLX")) << "no help file is created";
    }
  }
}

}  // namespace
}  // namespace zen::e2e
