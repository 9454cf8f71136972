// The indexed PNG writer and reader and the text-cell dump of the screen.
#include "headless/screen_dump.h"

#include <png.h>

#include <cstdio>
#include <map>

#include "screen/font.h"

namespace zen {
namespace {

// Dumps the screen as an indexed PNG or as UTF-8 text, and reads paletted PNGs back. For a
// picture, ScreenImage copies the pixels and 16 colours into an IndexedImage, which
// WriteIndexedPng checks and saves. For text, ScreenText works from the pixels alone: it cuts them
// into cells of 8 by 16, reduces each to a one-bit mask, looks that up among the font's glyphs and
// spells the match through this table. The PNG reader and writer both leave their libpng handles
// to PngFile and learn of libpng errors as a false result from small setjmp helpers.
constexpr char16_t kCp437[256] = {
    0x0020,
    0x263A,
    0x263B,
    0x2665,
    0x2666,
    0x2663,
    0x2660,
    0x2022,
    0x25D8,
    0x25CB,
    0x25D9,
    0x2642,
    0x2640,
    0x266A,
    0x266B,
    0x263C,
    0x25BA,
    0x25C4,
    0x2195,
    0x203C,
    0x00B6,
    0x00A7,
    0x25AC,
    0x21A8,
    0x2191,
    0x2193,
    0x2192,
    0x2190,
    0x221F,
    0x2194,
    0x25B2,
    0x25BC,
    // 32..126 are ASCII and filled in by Cp437ToUtf8
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0x2302,
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

using CellMask = std::array<std::uint8_t, 16>;

// Every non-blank glyph by its pixels. Where two characters share a picture the first
// one wins, and printable ASCII goes first.
std::map<CellMask, unsigned char> GlyphsByMask() {
  std::map<CellMask, unsigned char> glyphs;
  auto add = [&](int code) {
    const CellMask& mask = Cp437Glyph(static_cast<unsigned char>(code));
    bool blank = true;
    for (std::uint8_t row : mask) blank = blank && row == 0;
    // emplace leaves an entry that is already there alone, so the order of the two loops below
    // decides which character a shared picture stands for. Blank glyphs stay out because
    // ScreenText writes a space for an empty cell without a lookup.
    if (!blank) glyphs.emplace(mask, static_cast<unsigned char>(code));
  };
  for (int code = 32; code < 127; ++code) add(code);
  for (int code = 0; code < 256; ++code) {
    if (code < 32 || code >= 127) add(code);
  }
  return glyphs;
}

// Holds the libpng structures of one read or write and frees them on every way out.
struct PngFile {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Picks the matching libpng destroy call, so the writer sets it before it creates any structure.
  bool writing = false;
  ~PngFile() {
    if (writing) {
      png_destroy_write_struct(&png, &info);
    } else if (png != nullptr) {
      png_destroy_read_struct(&png, &info, nullptr);
    }
    if (file != nullptr) std::fclose(file);
  }
};

// Failures are reported by the callers' results, not by libpng on stderr.
void QuietWarning(png_structp, png_const_charp) {}
// libpng does not allow an error handler to return. The jump lands at the setjmp of the helper
// then running, which returns false.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The parts that may longjmp are kept apart from any object with a destructor.
bool WriteRows(PngFile& f, const IndexedImage& image, png_bytep* rows) {
  // setjmp gives 0 on the first pass and 1 when QuietError jumps back. Each helper sets its own
  // jump point before its other libpng calls, because a jump point dies with the function that set
  // it.
  if (setjmp(png_jmpbuf(f.png))) return false;
  png_init_io(f.png, f.file);
  // A depth of 8 matches the one byte per pixel of IndexedImage, so the rows go out without
  // conversion even with only 16 colours.
  png_set_IHDR(f.png, f.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  // WriteIndexedPng has already limited the palette to 256 entries, so the fixed array cannot
  // overflow.
  const int entries = static_cast<int>(image.palette.size());
  for (int i = 0; i < entries; ++i) {
    palette[i].red = image.palette[static_cast<std::size_t>(i)][0];
    palette[i].green = image.palette[static_cast<std::size_t>(i)][1];
    palette[i].blue = image.palette[static_cast<std::size_t>(i)][2];
  }
  png_set_PLTE(f.png, f.info, palette, entries);
  png_write_info(f.png, f.info);
  png_write_image(f.png, rows);
  png_write_end(f.png, nullptr);
  return true;
}

// Reading is split in two so that the caller can check the size and allocate the pixels between
// header and body. A picture without a palette gives false, just as a libpng error does.
bool ReadHeader(PngFile& f, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(f.png))) return false;
  png_init_io(f.png, f.file);
  png_read_info(f.png, f.info);
  width = png_get_image_width(f.png, f.info);
  height = png_get_image_height(f.png, f.info);
  if (png_get_color_type(f.png, f.info) != PNG_COLOR_TYPE_PALETTE) return false;
  png_set_packing(f.png);  // 1, 2 and 4 bit indices become one byte each
  // Must follow png_set_packing: it applies the requested unpacking to the row layout that
  // ReadBody then relies on.
  png_read_update_info(f.png, f.info);
  return true;
}

// The rows must already point at one buffer of width bytes per picture line. The palette handed
// back still belongs to the info structure, so it has to be copied before the PngFile goes.
bool ReadBody(PngFile& f, png_bytep* rows, png_colorp& palette, int& entries) {
  if (setjmp(png_jmpbuf(f.png))) return false;
  png_read_image(f.png, rows);
  png_read_end(f.png, nullptr);
  if (png_get_PLTE(f.png, f.info, &palette, &entries) != PNG_INFO_PLTE) return false;
  return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error) {
  // These checks come before the file is opened, so a rejected image leaves an existing file at
  // the path untouched.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) ||
      image.palette.empty() || image.palette.size() > 256) {
    error = "not an image";
    return false;
  }
  for (std::uint8_t p : image.pixels) {
    // With 16 colours the highest index allowed is 15.
    if (p >= image.palette.size()) {
      error = "pixel outside the palette";
      return false;
    }
  }
  PngFile f;
  f.writing = true;
  f.file = std::fopen(path.c_str(), "wb");
  if (f.file == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (f.png != nullptr) f.info = png_create_info_struct(f.png);
  // Catches both failures at once: info also stays null when the png structure could not be made.
  if (f.info == nullptr) {
    error = "out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng takes non-const row pointers, but writing only reads through them.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width);
  }
  if (!WriteRows(f, image, rows.data())) {
    error = "cannot write " + path;
    return false;
  }
  // Data may still sit in the stdio buffer after libpng is done, so a full disk may show only at
  // this flush.
  if (std::fflush(f.file) != 0 || std::ferror(f.file)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<IndexedImage> ReadIndexedPng(const std::string& path) {
  PngFile f;
  f.file = std::fopen(path.c_str(), "rb");
  if (f.file == nullptr) return std::nullopt;
  f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (f.png != nullptr) f.info = png_create_info_struct(f.png);
  if (f.info == nullptr) return std::nullopt;

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadHeader(f, width, height)) return std::nullopt;
  // Bounds the allocation below to 16384 * 16384 bytes, whatever size the header claims.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return std::nullopt;

  IndexedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  std::vector<png_bytep> rows(height);
  // The row pointers lead into the one pixel buffer, line y starting at y * width, so it must not
  // be resized until ReadBody is done.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width;
  png_colorp palette = nullptr;
  int entries = 0;
  if (!ReadBody(f, rows.data(), palette, entries)) return std::nullopt;
  for (int i = 0; i < entries; ++i) image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  return image;
}

IndexedImage ScreenImage(const Screen& screen) {
  IndexedImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.pixels.assign(screen.Pixels().begin(), screen.Pixels().end());
  // Sixteen entries cover every index left after the masking below, which WriteIndexedPng insists
  // on.
  for (int a = 0; a < 16; ++a) image.palette.push_back(screen.Rgb(a));
  // Pixels beyond the 16 attributes should not occur; keep the file valid if they do.
  for (std::uint8_t& p : image.pixels) p &= 15;
  return image;
}

std::string Cp437ToUtf8(unsigned char ch) {
  // The table holds 0 for printable ASCII, so those codes stand for themselves: 65 stays 65, while
  // 127 becomes 0x2302.
  const char32_t cp = ch >= 32 && ch < 127 ? ch : kCp437[ch];
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes, for example 0x00E9: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes, for example 0x2588 becomes 0xE2 0x96 0x88. The table's 16-bit entries need no
    // longer form.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string ScreenText(const Screen& screen) {
  const std::map<CellMask, unsigned char> glyphs = GlyphsByMask();
  const auto& pixels = screen.Pixels();
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      CellMask mask{};
      int colour = 0;
      bool oneColour = true;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          // For row 1, column 2, y 3 and x 4 this is 19 full screen lines plus 20 pixels.
          const int p = pixels[static_cast<std::size_t>((row * 16 + y) * kScreenWidth + col * 8 + x)];
          // Colour 0 counts as background. Text on any other background therefore shows two
          // colours in its cell and ends up as "#".
          if (p == 0) continue;
          if (colour == 0) colour = p;
          if (p != colour) oneColour = false;
          // The leftmost pixel is the top bit: x 0 sets 0x80 and x 7 sets 0x01. This has to agree
          // with the bit order of Cp437Glyph's rows, or no lookup would match.
          mask[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        }
      }
      if (colour == 0) {
        text += ' ';
        continue;
      }
      // A "#" in the dump means either a real "#" or a cell that matches no glyph, such as one
      // with graphics in it. The colour itself is not kept.
      auto found = oneColour ? glyphs.find(mask) : glyphs.end();
      text += found == glyphs.end() ? std::string("#") : Cp437ToUtf8(found->second);
    }
    text += '\n';
  }
  return text;
}

}  // namespace zen
