// make_help: assembles the five help pages into the help file ZENDRILO.HLX.
//
// Usage: make_help SOURCEDIR OUT.HLX
//
// SOURCEDIR holds one plain text file per page, named pageN_<anything>.txt (N = 1..5).
// The viewer reads each page from a fixed first byte up to a "\" and shows it whole, from
// row 2, column 2 of the 80 x 30 text screen, above the page bar. So each page is placed at
// its first byte with CR LF line ends and a closing "\". The viewer puts one blank before the
// first line; every later line that has text gets one in the file, so that all lines start in
// column 2, clear of the frame around the screen.
//
// The build fails when a page would run into the next one, when a line would reach column 80
// (the screen would wrap it), when a page would go below row 27, or when it holds a byte the
// viewer can't show as written (a "\" would end the page early; tabs, other control bytes and
// non-ASCII bytes are not the characters the source shows).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "builder.h"
#include "formats/help_topics.h"

namespace {

namespace fs = std::filesystem;
using zen::tools::Fail;

// Where the viewer reads each page from (the first byte, counting from 1).
constexpr int kPageCount = zen::kHelpPageCount;
constexpr const auto& kPageStart = zen::kHelpPageStart;
constexpr int kFirstRow = 2;
constexpr int kFirstColumn = 2;
constexpr int kLastRow = 27;
constexpr int kLastColumn = 79;
constexpr char kPageEnd = zen::kHelpPageEnd;
constexpr char kFiller = ' ';

fs::path FindPage(const fs::path& dir, int page) {
  const std::string prefix = "page" + std::to_string(page) + "_";
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".txt") found.push_back(entry.path());
  }
  if (found.empty()) Fail(dir, 0, "no source for page " + std::to_string(page) + " (" + prefix + "*.txt)");
  if (found.size() > 1) Fail(dir, 0, "more than one source for page " + std::to_string(page));
  return found.front();
}

std::string ReadSource(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, 0, "cannot read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) Fail(file, 0, "cannot read");
  return text.str();
}

// The page as the file holds it: the source's lines with CR LF ends, checked against the
// screen the viewer shows it on. The closing "\" is not included.
std::string BuildPage(const fs::path& file) {
  const std::string source = ReadSource(file);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char ch = source[i];
    if (ch == '\r' && i + 1 < source.size() && source[i + 1] == '\n') continue;
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);

  std::string page;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int lineNo = static_cast<int>(n) + 1;
    const int row = kFirstRow + static_cast<int>(n);
    if (row > kLastRow) {
      Fail(file, lineNo,
           "the page has " + std::to_string(lines.size()) + " lines and would pass row " + std::to_string(kLastRow) +
               " (at most " + std::to_string(kLastRow - kFirstRow + 1) + " lines)");
    }
    const int lastColumn = kFirstColumn + static_cast<int>(lines[n].size()) - 1;
    if (lastColumn > kLastColumn) {
      Fail(file, lineNo,
           "the line reaches column " + std::to_string(lastColumn) + " and would wrap (at most " +
               std::to_string(kLastColumn - kFirstColumn + 1) + " characters)");
    }
    for (const char ch : lines[n]) {
      const auto byte = static_cast<unsigned char>(ch);
      if (ch == kPageEnd) Fail(file, lineNo, "a \"\\\" would end the page here");
      if (byte < 32 || byte > 126) {
        char code[8];
        std::snprintf(code, sizeof code, "%02X", byte);
        Fail(file, lineNo, std::string("byte ") + code + " is not a plain printable character");
      }
    }
    if (n > 0 && !lines[n].empty()) page += ' ';
    page += lines[n];
    page += "\r\n";
  }
  return page;
}

std::string BuildHelpFile(const fs::path& dir) {
  if (!fs::is_directory(dir)) Fail(dir, 0, "not a directory");
  std::string out(static_cast<std::size_t>(kPageStart[0] - 1), kFiller);
  for (int p = 0; p < kPageCount; ++p) {
    const fs::path file = FindPage(dir, p + 1);
    const std::string page = BuildPage(file);
    const std::size_t start = static_cast<std::size_t>(kPageStart[p] - 1);
    out.resize(start, kFiller);
    out += page;
    out += kPageEnd;
    if (p + 1 < kPageCount) {
      const std::size_t next = static_cast<std::size_t>(kPageStart[p + 1] - 1);
      if (out.size() > next) {
        Fail(file, 0,
             "the page ends at byte " + std::to_string(out.size()) + ", past the first byte " +
                 std::to_string(next + 1) + " of page " + std::to_string(p + 2) + " (" +
                 std::to_string(out.size() - next) + " bytes too long)");
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  return zen::tools::RunBuilder(argc, argv, "make_help", "OUT.HLX", [](const fs::path& sources, const fs::path& out) {
    zen::tools::ReplaceFile(out, BuildHelpFile(sources));
  });
}
