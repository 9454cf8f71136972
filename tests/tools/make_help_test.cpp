// The help file as built (each page at its byte, shown whole inside the viewer's screen), and
// make_help on changed copies of the page sources: exact fits pass, every overrun fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/help_topics.h"
#include "support/picture_store.h"
#include "support/tool_fixture.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

// The help viewer reads each page from its start in this table.
constexpr const auto& kPageStart = kHelpPageStart;

// Walks a page the way the viewer shows it, from row 2, column 2: CR skipped, LF to column 1
// of the next row. Returns the byte position (from 1) of the closing "\".
std::size_t CheckPageOnScreen(const std::string& file, int page) {
  int row = 2, col = 2;
  std::size_t pos = static_cast<std::size_t>(kPageStart[page]);
  for (; pos <= file.size() && file[pos - 1] != '\\'; ++pos) {
    const char ch = file[pos - 1];
    if (ch == '\r') {
      EXPECT_EQ(pos < file.size() ? file[pos] : 0, '\n') << "page " << page + 1 << ": a CR without LF at " << pos;
      continue;
    }
    if (ch == '\n') {
      EXPECT_EQ(file[pos - 2], '\r') << "page " << page + 1 << ": a LF without CR at " << pos;
      ++row;
      col = 1;
      continue;
    }
    EXPECT_GE(ch, ' ') << "page " << page + 1 << " at " << pos;
    EXPECT_LE(col, 79) << "page " << page + 1 << ", row " << row << ": the line would wrap";
    EXPECT_LE(row, 27) << "page " << page + 1 << ": below the last row";
    ++col;
  }
  EXPECT_LE(pos, file.size()) << "page " << page + 1 << " has no closing \\";
  return pos;
}

TEST(HelpFile, EveryPageStartsAtItsByteAndFitsOnTheScreen) {
  const std::string file = ReadFile(ZEN_HELP_FILE);
  const char* firstWords[5] = {"INTRODUCTION\r\n", "MENU\r\n", "PREFERENCES\r\n", "SCORING\r\n", "ABOUT MORVANTA\r\n"};
  for (int p = 0; p < 5; ++p) {
    const std::string word = firstWords[p];
    EXPECT_EQ(file.substr(static_cast<std::size_t>(kPageStart[p] - 1), word.size()), word) << "page " << p + 1;
    const std::size_t end = CheckPageOnScreen(file, p);
    if (p < 4) {
      EXPECT_LT(end, static_cast<std::size_t>(kPageStart[p + 1])) << "page " << p + 1 << " runs into the next";
    }
  }
}

// The browser's help file: the desktop's pages but the last, which tells of the browser.
TEST(HelpFile, TheBrowsersHasTheDesktopsPagesButItsOwnAboutPage) {
  const std::string desktop = ReadFile(ZEN_HELP_FILE);
  const std::string browser = ReadFile(ZEN_BROWSER_HELP_FILE);
  const auto last = static_cast<std::size_t>(kPageStart[4] - 1);
  ASSERT_GT(browser.size(), last);
  EXPECT_EQ(browser.substr(0, last), desktop.substr(0, last)) << "pages 1 to 4 differ";
  const std::string about = browser.substr(last);
  CheckPageOnScreen(browser, 4);
  EXPECT_EQ(about.rfind("ABOUT MORVANTA\r\n", 0), 0u);
  for (const char* word : {"web browser", "Download saves", "Load saves"})
    EXPECT_NE(about.find(word), std::string::npos) << word;
  for (const char* word : {"Linux", "own data directory", "window"}) {
    EXPECT_EQ(about.find(word), std::string::npos) << word;
    EXPECT_NE(desktop.substr(last).find(word), std::string::npos) << word << " is not the desktop's";
  }
}

class MakeHelp : public ToolFixture {
 protected:
  MakeHelp() : ToolFixture(ZEN_MAKE_HELP, ZEN_HELP_SOURCES, "help", "OUT.HLX") {}

 public:
  fs::path Page(int n) const { return Source("page" + std::to_string(n) + "_"); }
  void WritePage(int n, const std::string& text) { WriteText(Page(n), text); }
};

// A page source of `lines` lines; the first has `first` characters, the others `width`.
std::string PageText(int first, int lines, int width) {
  std::string text = std::string(static_cast<std::size_t>(first), 'a') + "\n";
  for (int i = 1; i < lines; ++i) text += std::string(static_cast<std::size_t>(width), 'b') + "\n";
  return text;
}

TEST_F(MakeHelp, RebuildsTheSameFileAndPutsEachLineAsTheViewerShowsIt) {
  ASSERT_EQ(Run(), 0) << Messages();
  EXPECT_EQ(ReadFile(Output().string()), ReadFile(ZEN_HELP_FILE));

  // CR LF sources read the same; later lines with text get their blank for column 2.
  WritePage(3, "Title\r\n\r\nText\r\n");
  ASSERT_EQ(Run(), 0) << Messages();
  const std::string built = ReadFile(Output().string());
  EXPECT_EQ(built.substr(2048 - 1, 17), "Title\r\n\r\n Text\r\n\\");
}

TEST_F(MakeHelp, TakesPagesThatJustFit) {
  struct Case {
    const char* what;
    int page;
    std::string text;
    std::size_t slash;
  };
  const Case cases[] = {
      // 8 + 10 * 73 = 738 bytes: the "\" is the last byte before page 3.
      {"page 2 filling its room", 2, PageText(6, 11, 70), 2047},
      {"26 lines, the last on row 27", 4, PageText(3, 26, 10), 2699 + 5 + 25 * 13},
      {"first line to column 79", 1, PageText(78, 1, 0), 3 + 78 + 2},
      {"later line to column 79", 5, "x\n" + std::string(77, 'c') + "\n", 3371 + 3 + 1 + 77 + 2},
  };
  for (const Case& c : cases) {
    WritePage(c.page, c.text);
    ASSERT_EQ(Run(), 0) << c.what << ": " << Messages();
    const std::string built = ReadFile(Output().string());
    ASSERT_GE(built.size(), c.slash) << c.what;
    EXPECT_EQ(built[c.slash - 1], '\\') << c.what;
    CheckPageOnScreen(built, c.page - 1);
    RestoreSources();
  }
}

TEST_F(MakeHelp, RefusesPagesTheViewerCannotShowWhole) {
  struct Case {
    const char* what;
    std::function<void(MakeHelp&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"page 2 one byte too long", [](MakeHelp& t) { t.WritePage(2, PageText(7, 11, 70)); },
       "past the first byte 2048"},
      {"27 lines", [](MakeHelp& t) { t.WritePage(4, PageText(3, 27, 10)); }, "would pass row 27"},
      {"first line to column 80", [](MakeHelp& t) { t.WritePage(1, PageText(79, 1, 0)); }, "reaches column 80"},
      {"later line to column 80", [](MakeHelp& t) { t.WritePage(5, PageText(3, 2, 79)); }, "reaches column 80"},
      {"a backslash", [](MakeHelp& t) { t.WritePage(3, "C:\\MORVANTA\n"); }, "would end the page"},
      {"a tab", [](MakeHelp& t) { t.WritePage(3, "a\tb\n"); }, "byte 09"},
      {"a lone CR", [](MakeHelp& t) { t.WritePage(3, "a\rb\n"); }, "byte 0D"},
      {"a non-ASCII letter", [](MakeHelp& t) { t.WritePage(5, "caf\xc3\xa9\n"); }, "byte C3"},
      {"a missing page", [](MakeHelp& t) { fs::remove(t.Page(4)); }, "no source for page 4"},
  };
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_EQ(Run(), 1) << c.what;
    EXPECT_NE(Messages().find(c.message), std::string::npos) << c.what << ": " << Messages();
    EXPECT_FALSE(fs::exists(Output())) << c.what << ": a refused build leaves no help file";
    RestoreSources();
  }
}

}  // namespace
}  // namespace zen::test
