// Build tool: converts an 8x16 PSF console font with a Unicode table into the
// C++ table of the 256 code page 437 glyphs the game prints with.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Code page 437, code by code, as Unicode code points; 0 marks a code left blank.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0000,  // F8
};

constexpr int kGlyphHeight = 16;

struct Font {
  std::vector<std::array<std::uint8_t, kGlyphHeight>> glyphs;
  std::map<char32_t, std::size_t> glyphOf;  // the first glyph listed for a code point
};

bool ReadGzip(const char* path, std::vector<std::uint8_t>& out) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return false;
  std::array<std::uint8_t, 4096> buffer;
  int got;
  while ((got = gzread(file, buffer.data(), buffer.size())) > 0) {
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

bool ReadGlyphs(const std::vector<std::uint8_t>& data, std::size_t at, std::size_t count, Font& font) {
  if (at > data.size() || count > (data.size() - at) / kGlyphHeight) return false;
  font.glyphs.resize(count);
  for (std::size_t g = 0; g < count; ++g) {
    for (int row = 0; row < kGlyphHeight; ++row) font.glyphs[g][row] = data[at + g * kGlyphHeight + row];
  }
  return true;
}

void Map(Font& font, char32_t code, std::size_t glyph) { font.glyphOf.emplace(code, glyph); }

// PSF1: 16-bit little-endian code points per glyph, 0xFFFE starts the sequences, 0xFFFF ends.
std::optional<std::string> ParsePsf1(const std::vector<std::uint8_t>& data, Font& font) {
  const int mode = data[2];
  if (data[3] != kGlyphHeight) return "font is not 16 pixels high";
  if ((mode & 0x06) == 0) return "font has no Unicode table";
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  if (!ReadGlyphs(data, 4, count, font)) return "font data is truncated";
  std::size_t at = 4 + count * kGlyphHeight;
  for (std::size_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > data.size()) return "Unicode table is truncated";
      const char32_t value = data[at] | data[at + 1] << 8;
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE)
        inSequence = true;
      else if (!inSequence)
        Map(font, value, g);
    }
  }
  return std::nullopt;
}

// PSF2: UTF-8 code points per glyph, 0xFE starts the sequences, 0xFF ends.
std::optional<std::string> ParsePsf2(const std::vector<std::uint8_t>& data, Font& font) {
  if (data.size() < 32) return "header is truncated";
  const std::uint32_t headerSize = Le32(data, 8);
  const std::uint32_t flags = Le32(data, 12);
  const std::uint32_t count = Le32(data, 16);
  const std::uint32_t charSize = Le32(data, 20);
  const std::uint32_t height = Le32(data, 24);
  const std::uint32_t width = Le32(data, 28);
  if (width != 8 || height != kGlyphHeight || charSize != kGlyphHeight) return "font is not 8x16";
  if ((flags & 1) == 0) return "font has no Unicode table";
  if (!ReadGlyphs(data, headerSize, count, font)) return "font data is truncated";
  std::size_t at = headerSize + static_cast<std::size_t>(count) * kGlyphHeight;
  for (std::size_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (at >= data.size()) return "Unicode table is truncated";
      const std::uint8_t lead = data[at];
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
      if (extra < 0 || at + extra >= data.size()) return "bad UTF-8 in Unicode table";
      char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int k = 1; k <= extra; ++k) value = value << 6 | (data[at + k] & 0x3F);
      at += extra + 1;
      if (!inSequence) Map(font, value, g);
    }
  }
  return std::nullopt;
}

bool WriteSource(const char* path, const char* fontPath, const Font& font) {
  std::ofstream out(path, std::ios::binary);
  out << "// The code page 437 glyphs, generated by make_font from " << fontPath
      << ". Do not edit.\n"
         "#include \"screen/font.h\"\n\n"
         "namespace zen {\n"
         "namespace {\n\n"
         "constexpr std::array<std::array<std::uint8_t, 16>, 256> kGlyphs = {{\n";
  char line[160];
  for (std::size_t code = 0; code < kCp437.size(); ++code) {
    std::array<std::uint8_t, kGlyphHeight> glyph{};
    if (kCp437[code] != 0) {
      const auto found = font.glyphOf.find(kCp437[code]);
      if (found != font.glyphOf.end()) glyph = font.glyphs[found->second];
    }
    std::string text = "    {{";
    for (int row = 0; row < kGlyphHeight; ++row) {
      std::snprintf(line, sizeof line, "%s0x%02X", row == 0 ? "" : ", ", glyph[row]);
      text += line;
    }
    std::snprintf(line, sizeof line, "}},  // %02zX U+%04X\n", code, static_cast<unsigned>(kCp437[code]));
    out << text << line;
  }
  out << "}};\n\n"
         "}  // namespace\n\n"
         "const std::array<std::uint8_t, 16>& Cp437Glyph(unsigned char code) { return kGlyphs[code]; }\n\n"
         "}  // namespace zen\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_font FONT.psf.gz OUT.cpp\n");
    return 2;
  }
  std::vector<std::uint8_t> data;
  if (!ReadGzip(argv[1], data)) {
    std::fprintf(stderr, "make_font: cannot read %s\n", argv[1]);
    return 1;
  }
  Font font;
  std::optional<std::string> error;
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    error = ParsePsf1(data, font);
  } else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86) {
    error = ParsePsf2(data, font);
  } else {
    error = "not a PSF font";
  }
  if (error) {
    std::fprintf(stderr, "make_font: %s: %s\n", argv[1], error->c_str());
    return 1;
  }
  if (!WriteSource(argv[2], argv[1], font)) {
    std::fprintf(stderr, "make_font: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
