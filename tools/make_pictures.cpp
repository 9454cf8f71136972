// make_pictures: packs the pixel sources of the tile pictures into the picture file ZENDRILO.PIC.
//
// Usage: make_pictures SOURCEDIR OUT.PIC
//
// SOURCEDIR holds one text file per image slot, named slotNN_<anything>.txt (NN = 00..15).
// A file is a line "WIDTH HEIGHT" followed by HEIGHT rows of WIDTH characters, one per pixel:
// a hex digit 0-F is the colour attribute, '.' is 0. Lines starting with '#' are comments.
// Slot 13 may be left out (it stays zero); every other slot must be there.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "builder.h"
#include "formats/picture_file.h"

namespace {

namespace fs = std::filesystem;
using zen::tools::Fail;

// Collects the slot files of a directory by number, then reads, checks and packs each in slot
// order into one zero-filled array of 16-bit words, where a slot's place is fixed by its number.
// The array is handed on for writing only after the last slot has passed. Errors go through Fail,
// and the code after each call relies on it not returning: BuildStore, for one, would otherwise
// use a map entry that was not found.
constexpr int kSlotCount = 16;
// Exactly one 32 x 32 picture: 2 words for width and height, then 32 rows of 4 planes of 4 bytes,
// 512 bytes or 256 words.
constexpr int kSlotWords = 258;
constexpr int kStoreWords = zen::kImageWords;
// Also the boundary for CheckSlot: slots below it must be tile-sized, while this one and those
// above may have other sizes that fit their room.
constexpr int kUnusedSlot = 13;
constexpr int kEmblemSlot = 15;
// The last slot gets what the fifteen full ones before it, 3870 words, leave of the store.
constexpr int kEmblemWords = kStoreWords - kSlotWords * kEmblemSlot;  // 130
constexpr int kTileSize = 32;
constexpr int kFirstMaskSlot = 7;
constexpr int kLastMaskSlot = 12;
// Checked on the header, before memory is reserved, and small enough that the int arithmetic in
// BlockWords cannot overflow.
constexpr int kMaxSide = 1000;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row, colour attributes 0..15
};

int PixelValue(char ch) {
  if (ch == '.') return 0;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Runs in two stages: until the header is found blank lines are skipped, and after it each line
// that is not a comment must be a full row. On return pixels holds exactly width x height values,
// which PackBlock needs for its indexing.
Picture ReadPicture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, 0, "cannot open");
  Picture picture;
  bool have_header = false;
  int row = 0;
  int line_number = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++line_number;
    // The file is opened in binary, so the carriage return of a CRLF line end arrives here and
    // would count as a pixel. Leading blanks are kept and fail as invalid pixels.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.pop_back();
    }
    if (!line.empty() && line[0] == '#') continue;
    if (!have_header) {
      if (line.empty()) continue;
      std::istringstream header(line);
      std::string rest;
      // The extra read catches a third item on the line; "32x32" fails earlier, as no second
      // number can be read at the x.
      if (!(header >> picture.width >> picture.height) || (header >> rest)) {
        Fail(file, line_number, "expected a header line \"WIDTH HEIGHT\"");
      }
      if (picture.width < 1 || picture.height < 1 || picture.width > kMaxSide || picture.height > kMaxSide) {
        Fail(file, line_number, "image size out of range");
      }
      picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
      have_header = true;
      continue;
    }
    // Blank lines are accepted again only after the last row. Before that they fail as rows of 0
    // pixels.
    if (row == picture.height) {
      if (line.empty()) continue;
      Fail(file, line_number, "more rows than the height " + std::to_string(picture.height));
    }
    if (static_cast<int>(line.size()) != picture.width) {
      Fail(file, line_number,
           "row " + std::to_string(row + 1) + " has " + std::to_string(line.size()) + " pixels, expected " +
               std::to_string(picture.width));
    }
    for (size_t x = 0; x < line.size(); ++x) {
      int value = PixelValue(line[x]);
      if (value < 0) {
        Fail(file, line_number,
             "invalid pixel '" + std::string(1, line[x]) + "' in column " + std::to_string(x + 1) +
                 " (use 0-9, A-F or '.')");
      }
      picture.pixels.push_back(static_cast<uint8_t>(value));
    }
    ++row;
  }
  if (!have_header) Fail(file, 0, "empty file, expected a header line \"WIDTH HEIGHT\"");
  if (row != picture.height) {
    Fail(file, 0, "has " + std::to_string(row) + " rows, expected " + std::to_string(picture.height));
  }
  return picture;
}

// Must agree with the length PackBlock produces, since CheckSlot uses it to decide whether the
// block fits. A 9 x 3 picture needs 2 bytes per plane row, so 24 bytes, 12 words plus the 2 for
// the size: 14.
int BlockWords(const Picture& picture) {
  int bytes = picture.height * 4 * ((picture.width + 7) / 8);
  return 2 + (bytes + 1) / 2;
}

// Per row, four plane groups (colour bit 0 first) of ceil(w/8) bytes with the leftmost pixel in
// the top bit; the bytes are then paired into little-endian 16-bit words.
std::vector<int16_t> PackBlock(const Picture& picture) {
  const int row_bytes = (picture.width + 7) / 8;
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(picture.height) * 4 * row_bytes + 1);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = &picture.pixels[static_cast<size_t>(y) * picture.width];
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < row_bytes; ++b) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          int x = b * 8 + bit;
          // Attribute 5 at x = 10 lands in byte 1, bit 2, and sets 0x20 in planes 0 and 2.
          // Positions past the width stay 0, so the row array is not read beyond its end.
          if (x < picture.width && ((row[x] >> plane) & 1)) byte |= 0x80 >> bit;
        }
        bytes.push_back(byte);
      }
    }
  }
  if (bytes.size() % 2) bytes.push_back(0);
  std::vector<int16_t> words{static_cast<int16_t>(picture.width), static_cast<int16_t>(picture.height)};
  for (size_t i = 0; i < bytes.size(); i += 2) {
    // Bytes 0x12, 0x34 become 0x3412. Going through uint16_t keeps the bit pattern when the top
    // bit is set.
    words.push_back(static_cast<int16_t>(static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8))));
  }
  return words;
}

// Has to run before the block is copied into the store: the copy has no bounds check, and an
// oversized block would run into the next slot or past the end.
void CheckSlot(int slot, const Picture& picture, const fs::path& file) {
  if (slot < kUnusedSlot && (picture.width != kTileSize || picture.height != kTileSize)) {
    Fail(file, 0,
         "slot " + std::to_string(slot) + " must be 32 x 32, is " + std::to_string(picture.width) + " x " +
             std::to_string(picture.height));
  }
  const int room = slot == kEmblemSlot ? kEmblemWords : kSlotWords;
  if (BlockWords(picture) > room) {
    Fail(file, 0,
         "image takes " + std::to_string(BlockWords(picture)) + " words, slot " + std::to_string(slot) +
             " has room for " + std::to_string(room));
  }
  if (slot >= kFirstMaskSlot && slot <= kLastMaskSlot) {
    for (uint8_t value : picture.pixels) {
      if (value != 0 && value != 15) Fail(file, 0, "a shape mask may hold only 0 and F");
    }
  }
}

// Slot number of a file named slotNN_*.txt, -1 for files that are not slot sources.
int SlotOfFile(const fs::path& file) {
  const std::string name = file.filename().string();
  // Other files may share the directory and are ignored, but a name that starts with "slot" and is
  // malformed is an error, so a misspelt source does not go unnoticed.
  if (name.rfind("slot", 0) != 0) return -1;
  // 11 is the length of "slot00_.txt", the shortest name accepted. Testing it first keeps the
  // indexing of name[4] to name[6] in range.
  if (name.size() < 11 || !std::isdigit(static_cast<unsigned char>(name[4])) ||
      !std::isdigit(static_cast<unsigned char>(name[5])) || name[6] != '_' || file.extension() != ".txt") {
    Fail(file, 0, "a slot source must be named slotNN_<name>.txt");
  }
  int slot = (name[4] - '0') * 10 + (name[5] - '0');
  if (slot >= kSlotCount) Fail(file, 0, "no slot " + std::to_string(slot) + " (slots are 00..15)");
  return slot;
}

std::vector<int16_t> BuildStore(const fs::path& source_dir) {
  if (!fs::is_directory(source_dir)) Fail(source_dir, 0, "not a directory");
  std::map<int, fs::path> sources;
  for (const auto& entry : fs::directory_iterator(source_dir)) {
    if (!entry.is_regular_file()) continue;
    int slot = SlotOfFile(entry.path());
    if (slot < 0) continue;
    // emplace leaves an existing entry alone, so on a duplicate it->second still names the file
    // found first.
    auto [it, added] = sources.emplace(slot, entry.path());
    if (!added) {
      Fail(entry.path(), 0, "slot " + std::to_string(slot) + " also given by " + it->second.filename().string());
    }
  }
  // The zeros remain wherever a block is shorter than its slot.
  std::vector<int16_t> store(kStoreWords, 0);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    auto it = sources.find(slot);
    if (it == sources.end()) {
      if (slot == kUnusedSlot) continue;
      char name[16];
      std::snprintf(name, sizeof name, "slot%02d_*.txt", slot);
      Fail(source_dir, 0, std::string("missing ") + name);
    }
    Picture picture = ReadPicture(it->second);
    CheckSlot(slot, picture, it->second);
    std::vector<int16_t> block = PackBlock(picture);
    std::copy(block.begin(), block.end(), store.begin() + kSlotWords * slot);
  }
  return store;
}

// The copy does not check lengths, so the store must not be longer than ImageStore. BuildStore
// returns exactly kStoreWords words.
void WriteStore(const std::vector<int16_t>& store, const fs::path& out_file) {
  zen::ImageStore images{};
  std::copy(store.begin(), store.end(), images.begin());
  zen::tools::ReplaceFile(out_file, zen::PictureFileText(images));
}

}  // namespace

int main(int argc, char** argv) {
  return zen::tools::RunBuilder(
      argc, argv, "make_pictures", "OUT.PIC",
      [](const fs::path& sources, const fs::path& out) { WriteStore(BuildStore(sources), out); });
}
