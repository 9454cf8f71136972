// make_pictures run on copies of the picture sources: exact packing, and refusal of broken sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/picture_store.h"
#include "support/tool_fixture.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

// The header line, then one line per row, each made of a single repeated pixel character; the
// default dot stands for colour 0. Sizes are not checked, so tests can also build pictures that
// the tool must refuse.
std::string Blank(int width, int height, char pixel = '.') {
  std::string text = std::to_string(width) + " " + std::to_string(height) + "\n";
  for (int y = 0; y < height; ++y) text += std::string(width, pixel) + "\n";
  return text;
}

class MakePictures : public ToolFixture {
 protected:
  MakePictures() : ToolFixture(ZEN_MAKE_PICTURES, ZEN_PICTURE_SOURCES, "pictures", "OUT.PIC") {}
};

// Byte equality pins the committed picture file to its sources: a change to either one alone fails
// here until the file is built again.
TEST_F(MakePictures, RebuildsTheSameFileFromTheSources) {
  ASSERT_EQ(Run(), 0) << Messages();
  EXPECT_EQ(ReadFile(Output().string()), ReadFile(ZEN_PICTURE_FILE));
}

TEST_F(MakePictures, PacksPlanesBitsAndBytesInTheBlockLayout) {
  // Pixels 0..F in one row: plane bytes 55 55, 33 33, 0F 0F, 00 FF.
  fs::remove(Source("slot15"));
  WriteText(Sources() / "slot15_test.txt", "16 1\n0123456789ABCDEF\n");
  // A 3-pixel row uses the top bits of one byte per plane; lower case, comments and CR LF are fine.
  fs::remove(Source("slot14"));
  WriteText(Sources() / "slot14_test.txt", "# three by two\r\n3 2\r\nf1.\r\n.8.\r\n");
  ASSERT_EQ(Run(), 0) << Messages();
  // Slots lie 258 words apart, so slot 14 starts at word 14 * 258 = 3612 and slot 15 at 15 * 258 =
  // 3870. The last slot gets only the 130 words left of the 4000.
  const std::vector<long> words = ReadNumbers(Output().string());
  ASSERT_EQ(words.size(), 4000u);
  const std::vector<long> emblem(words.begin() + 3870, words.end());
  // Width, height, then one word per plane. The first byte of a pair is the low half of its word,
  // so the plane 3 bytes 00 FF become 0xFF00, which is -256 as a signed 16-bit number.
  std::vector<long> want_emblem{16, 1, 21845, 13107, 3855, -256};
  want_emblem.resize(130, 0);
  EXPECT_EQ(emblem, want_emblem);
  const std::vector<long> decoration(words.begin() + 3612, words.begin() + 3870);
  // Row "f1." sets the top two bits in plane 0 (C0) and only the top bit in planes 1 to 3 (80
  // each), giving 0x80C0 = -32576 and 0x8080 = -32640. Row ".8." sets only plane 3 (40), giving 0
  // and 0x4000 = 16384.
  std::vector<long> want_decoration{3, 2, -32576, -32640, 0, 16384};
  want_decoration.resize(258, 0);
  EXPECT_EQ(decoration, want_decoration);
  // Reading the block back gives the pixels without the padding bits of the 3-pixel rows.
  EXPECT_EQ(Unpack(words, 3612).colour, (std::vector<int>{15, 1, 0, 0, 8, 0}));
}

TEST_F(MakePictures, AcceptsAnEmblemThatFillsItsLastWord) {
  fs::remove(Source("slot15"));
  WriteText(Sources() / "slot15_wide.txt", Blank(32, 16, '7'));  // 2 + 16 * 4 * 4 / 2 = 130 words
  ASSERT_EQ(Run(), 0) << Messages();
  const std::vector<long> words = ReadNumbers(Output().string());
  ASSERT_EQ(words.size(), 4000u);
  EXPECT_EQ(Unpack(words, 3870).colour, std::vector<int>(32 * 16, 7));
}

// One way to spoil a good set of sources; the rest stays intact, so the expected message can only
// come from this change.
struct Breakage {
  const char* name;
  const char* blamed;  // text the message must contain
  std::function<void(MakePictures&)> apply;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

class MakePicturesRefuses : public MakePictures, public ::testing::WithParamInterface<Breakage> {};

TEST_P(MakePicturesRefuses, BrokenSources) {
  // The old content goes in before the run, so a tool that opens its output for writing too early
  // is caught by the last check.
  WriteText(Output(), "old");
  GetParam().apply(*this);
  EXPECT_NE(Run(), 0);
  EXPECT_NE(Messages().find(GetParam().blamed), std::string::npos) << Messages();
  EXPECT_EQ(ReadFile(Output().string()), "old") << "a failed run must not touch the output";
}

void EditLine(const fs::path& file, int line_index, const std::function<void(std::string&)>& edit) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();
  // A row that was not found arrives as -1, turns into a huge index and makes at() throw, so a
  // wrong row number cannot pass unnoticed.
  edit(lines.at(line_index));
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  WriteText(file, text);
}

// Line index of the n-th pixel row (0-based) of a source, past the header and comments.
int PixelRow(const fs::path& file, int n) {
  std::ifstream in(file);
  // Starting at -1 lets the header use up one count: it compares -1 with n, and the first pixel
  // row compares 0.
  int index = 0, seen = -1;
  for (std::string line; std::getline(in, line); ++index) {
    if (line.empty() || line[0] == '#') continue;
    if (seen++ == n) return index;
  }
  return -1;
}

// The two oversized cases follow from the block size of 2 + height * 4 * row bytes / 2 words: 40 x
// 16 needs 162 words where 130 fit, and 48 x 32 needs 386 where 258 fit.
const Breakage kBreakages[] = {
    {"ShortRow", "slot03_fill.txt:",
     [](MakePictures& t) {
       auto f = t.Source("slot03");
       EditLine(f, PixelRow(f, 5), [](std::string& l) { l.pop_back(); });
     }},
    {"LongRow", "slot00_empty.txt:",
     [](MakePictures& t) {
       auto f = t.Source("slot00");
       EditLine(f, PixelRow(f, 0), [](std::string& l) { l += "0"; });
     }},
    {"BadDigit", "invalid pixel 'G'",
     [](MakePictures& t) {
       auto f = t.Source("slot02");
       EditLine(f, PixelRow(f, 7), [](std::string& l) { l[3] = 'G'; });
     }},
    {"MissingRow", "slot05_fill.txt",
     [](MakePictures& t) {
       auto f = t.Source("slot05");
       // Turning the last row into a comment keeps the number of lines but leaves one pixel row
       // too few.
       EditLine(f, PixelRow(f, 31), [](std::string& l) { l = "# gone"; });
     }},
    {"ExtraRow", "more rows",
     [](MakePictures& t) { WriteText(t.Source("slot01"), Blank(32, 32, '9') + std::string(32, '9') + "\n"); }},
    {"BadHeader", "WIDTH HEIGHT",
     [](MakePictures& t) { WriteText(t.Source("slot01"), "32x32\n" + std::string(32, '9') + "\n"); }},
    {"GreyInAMask", "only 0 and F",
     [](MakePictures& t) {
       auto f = t.Source("slot09");
       EditLine(f, PixelRow(f, 16), [](std::string& l) { l[16] = '7'; });
     }},
    {"SmallTile", "must be 32 x 32", [](MakePictures& t) { WriteText(t.Source("slot04"), Blank(16, 16, 'D')); }},
    {"EmblemOver130Words", "room for 130", [](MakePictures& t) { WriteText(t.Source("slot15"), Blank(40, 16, 'C')); }},
    {"DecorationOver258Words", "room for 258",
     [](MakePictures& t) { WriteText(t.Source("slot14"), Blank(48, 32, 'C')); }},
    {"MissingSlot", "missing slot08", [](MakePictures& t) { fs::remove(t.Source("slot08")); }},
    {"TwoFilesForOneSlot", "slot 6 also given",
     [](MakePictures& t) { fs::copy(t.Source("slot06"), t.Sources() / "slot06_again.txt"); }},
    {"BadlyNamedSlot", "slotNN_<name>.txt",
     [](MakePictures& t) { WriteText(t.Sources() / "slot6.txt", Blank(32, 32)); }},
    {"NoSuchSlot", "no slot 16", [](MakePictures& t) { WriteText(t.Sources() / "slot16_extra.txt", Blank(8, 8)); }},
};

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sources, MakePicturesRefuses, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zen::test
