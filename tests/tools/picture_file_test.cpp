// Checks of the built picture file: its layout, the slot sizes and whether the art reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "support/picture_store.h"

namespace zen::test {
namespace {

// Fifteen slots of 258 words and a last one of 130.
constexpr size_t kStoreWords = 4000;
// Slot 0 is the empty cell, 1 to 6 the fills, 7 to 12 the shape masks, 13 is unused, 14 the
// decoration and 15 the emblem.
constexpr int kFirstFill = 1;
constexpr int kFirstMask = 7;
constexpr int kKinds = 6;

// Red, green and blue (0..63) of the game's colour attributes.
constexpr std::array<std::array<int, 3>, 16> kPalette{{{0, 0, 0},
                                                       {40, 0, 0},
                                                       {40, 25, 0},
                                                       {40, 40, 0},
                                                       {0, 40, 0},
                                                       {0, 0, 40},
                                                       {40, 0, 40},
                                                       {40, 40, 40},
                                                       {20, 20, 20},
                                                       {63, 0, 0},
                                                       {63, 40, 0},
                                                       {63, 63, 0},
                                                       {0, 63, 0},
                                                       {0, 0, 63},
                                                       {63, 0, 63},
                                                       {63, 63, 63}}};

// The usual weights for perceived brightness, on the palette's 0..63 scale: attribute 7 gives 40
// and white 63. A colour outside 0..15 makes at() throw.
double Luminance(int colour) {
  const auto& c = kPalette.at(colour);
  return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

// Walks the length of a, so b must be at least as long.
int Differences(const std::vector<int>& a, const std::vector<int>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

class PictureFile : public ::testing::Test {
 protected:
  // The file is read once for the whole suite; the tests only read the shared words.
  static void SetUpTestSuite() { words_ = ReadNumbers(ZEN_PICTURE_FILE); }
  static Pixels Slot(int slot) { return Unpack(words_, static_cast<size_t>(kSlotWords) * slot); }
  static std::vector<long> words_;
};
std::vector<long> PictureFile::words_;

TEST_F(PictureFile, HoldsExactlyTheStoreAsSixteenBitNumbersWithCrLfLines) {
  // The size check is fatal because later steps index the words directly.
  ASSERT_EQ(words_.size(), kStoreWords);
  for (size_t i = 0; i < words_.size(); ++i) {
    ASSERT_GE(words_[i], -32768) << "word " << i;
    ASSERT_LE(words_[i], 32767) << "word " << i;
  }
  const std::string text = ReadFile(ZEN_PICTURE_FILE);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  for (size_t i = 0; i < text.size(); ++i) {
    // Together with the check of the last byte, this means that the final line is also closed by
    // CR LF.
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
  }
}

TEST_F(PictureFile, EverySlotHoldsOneBlockOfTheRightSizeAndZerosAfterIt) {
  ASSERT_EQ(words_.size(), kStoreWords);
  for (int slot = 0; slot < 16; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const size_t first = static_cast<size_t>(kSlotWords) * slot;
    // For slot 15 this is 4000 - 3870 = 130 words instead of a full slot.
    const size_t room = std::min<size_t>(kSlotWords, kStoreWords - first);
    const long width = words_[first];
    const long height = words_[first + 1];
    size_t used = 0;
    if (slot == 13) {
      EXPECT_EQ(width, 0);
      EXPECT_EQ(height, 0);
    } else if (slot <= 12) {
      EXPECT_EQ(width, 32);
      EXPECT_EQ(height, 32);
    } else {
      ASSERT_GT(width, 0);
      ASSERT_GT(height, 0);
    }
    // The unused slot 13 has no size, so used stays 0 there.
    if (width > 0 && height > 0) used = BlockWords(static_cast<int>(width), static_cast<int>(height));
    ASSERT_LE(used, room);
    // Starts at 2 at the earliest, since the size words are checked above. A 32 x 32 block fills
    // all 258 words of its slot and leaves nothing to scan.
    for (size_t i = std::max<size_t>(used, 2); i < room; ++i) {
      ASSERT_EQ(words_[first + i], 0) << "word " << i << " after the block";
    }
  }
}

TEST_F(PictureFile, EmptyCellIsDarkAndLeavesRoomForTheBlackMark) {
  const Pixels empty = Slot(0);
  // The mark is a black dot over (12..19, 12..19); it must stand out from the cell under it.
  for (int y = 12; y <= 19; ++y) {
    for (int x = 12; x <= 19; ++x) EXPECT_NE(empty.At(x, y), 0) << x << "," << y;
  }
  double total = 0;
  // Averages over the whole cell, so a few bright pixels are allowed as long as the mean stays
  // below light grey, which is 40.
  for (int colour : empty.colour) total += Luminance(colour);
  EXPECT_LT(total / empty.colour.size(), Luminance(7)) << "the empty cell should be quiet";
}

// Colour-blind players must tell the fills apart too: the pattern of light and dark pixels
// (each fill split at the middle of its own luminance range) differs between every two fills,
// also when one of them is inverted.
TEST_F(PictureFile, FillsDifferInPatternEvenWithoutColour) {
  std::vector<std::vector<int>> classes;
  std::map<int, int> main_colours;
  for (int k = 0; k < kKinds; ++k) {
    const Pixels fill = Slot(kFirstFill + k);
    SCOPED_TRACE("fill " + std::to_string(k + 1));
    auto [low, high] = std::minmax_element(fill.colour.begin(), fill.colour.end(),
                                           [](int a, int b) { return Luminance(a) < Luminance(b); });
    // With white (63) and dark grey (20) as the extremes the split is at 41.5, so light grey (40)
    // counts as dark. A fill of one colour has no pixel above its middle and becomes all dark.
    const double middle = (Luminance(*low) + Luminance(*high)) / 2;
    std::vector<int> light;
    std::map<int, int> counts;
    for (int colour : fill.colour) {
      EXPECT_NE(colour, 0) << "a black pixel would punch a hole in the shape";
      light.push_back(Luminance(colour) > middle);
      ++counts[colour];
    }
    classes.push_back(light);
    // On a tie the lowest colour number wins, because the map is ordered and max_element keeps the
    // first maximum.
    int main =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const auto& rgb = kPalette.at(main);
    EXPECT_EQ(*std::max_element(rgb.begin(), rgb.end()), 63) << "the main colour should be at full strength";
    // emplace leaves an existing entry alone, so on a clash the iterator still names the earlier
    // fill.
    auto [it, fresh] = main_colours.emplace(main, k + 1);
    EXPECT_TRUE(fresh) << "same main colour as fill " << it->second;
  }
  // 102 of the 1024 pixels, about a tenth of the cell.
  const int least = 32 * 32 / 10;
  for (int a = 0; a < kKinds; ++a) {
    for (int b = a + 1; b < kKinds; ++b) {
      std::vector<int> inverted(classes[b].size());
      // Pixels that match in one comparison differ in the other, so the two checks together keep
      // the count of differing pixels between 102 and 922.
      std::transform(classes[b].begin(), classes[b].end(), inverted.begin(), [](int v) { return 1 - v; });
      EXPECT_GE(Differences(classes[a], classes[b]), least) << "fills " << a + 1 << ", " << b + 1;
      EXPECT_GE(Differences(classes[a], inverted), least) << "fills " << a + 1 << ", " << b + 1;
    }
  }
}

TEST_F(PictureFile, ShapesAreBoldDistinctMasksWithABlackMargin) {
  std::vector<std::vector<int>> masks;
  for (int k = 0; k < kKinds; ++k) {
    const Pixels mask = Slot(kFirstMask + k);
    SCOPED_TRACE("shape " + std::to_string(k));
    int open = 0;
    for (int y = 0; y < mask.height; ++y) {
      for (int x = 0; x < mask.width; ++x) {
        const int v = mask.At(x, y);
        // Fatal, because the counts and comparisons below only make sense for a mask of pure 0 and
        // 15.
        ASSERT_TRUE(v == 0 || v == 15) << "colour " << v << " at " << x << "," << y;
        open += v == 15;
        if (x == 0 || y == 0 || x == mask.width - 1 || y == mask.height - 1) {
          EXPECT_EQ(v, 0) << "edge pixel " << x << "," << y << " would join the neighbour";
        }
      }
    }
    // The open area must lie between 256 and 870 of the 1024 pixels.
    EXPECT_GE(open, 32 * 32 / 4) << "too thin to show its fill";
    EXPECT_LE(open, 32 * 32 * 85 / 100) << "too close to the whole cell";
    masks.push_back(mask.colour);
  }
  for (int a = 0; a < kKinds; ++a) {
    for (int b = a + 1; b < kKinds; ++b) {
      // Masks are compared as they are, without inversion, since the open part is what shows the
      // fill.
      EXPECT_GE(Differences(masks[a], masks[b]), 48) << "shapes " << a << ", " << b;
    }
  }
}

TEST_F(PictureFile, DecorationAndEmblemFitWhereTheyAreDrawn) {
  const Pixels decoration = Slot(14);
  // Left of the greeting (from x 248) and inside the About box frame (to x 467, y 337).
  EXPECT_LT(150 + decoration.width - 1, 248);
  EXPECT_LT(195 + decoration.width - 1, 248);
  // This is the tightest width limit, at most 50 pixels; the place at x 195 would allow 53. The
  // next check allows a height of up to 173.
  EXPECT_LE(418 + decoration.width - 1, 467);
  EXPECT_LE(165 + decoration.height - 1, 337);
  const Pixels emblem = Slot(15);
  // The last slot holds no more than this, so a larger emblem would run past the end of the store.
  EXPECT_LE(BlockWords(emblem.width, emblem.height), 130);
  // Inside the clickable end of the menu bar strip: x 45..65, y 63..79.
  EXPECT_LE(45 + emblem.width - 1, 65);
  // The strip leaves room for at most 21 x 17 pixels.
  EXPECT_LE(63 + emblem.height - 1, 79);
  for (const Pixels* picture : {&decoration, &emblem}) {
    const long lit = std::count_if(picture->colour.begin(), picture->colour.end(), [](int v) { return v != 0; });
    // More than a quarter of the pixels must be non-black, so a blank or nearly blank picture
    // fails even when its size fits.
    EXPECT_GT(lit, static_cast<long>(picture->colour.size()) / 4);
  }
}

}  // namespace
}  // namespace zen::test
