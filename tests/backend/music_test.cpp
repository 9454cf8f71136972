// The music-string player: pitches, lengths, articulation and the state kept between strings.
#include "backend/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zen {
namespace {

constexpr double kHz = 0.5;  // pitches are checked to the nearest hertz
constexpr double kSec = 1e-9;

double Length(const MusicNote& n) { return n.sounding + n.silence; }

TEST(MusicPlayer, FanfarePlaysThreeNotesInOctaveThreeAndRestoresTheOctave) {
  MusicPlayer player;
  const std::vector<MusicNote> notes = player.Parse("<l8cl16cl4g>");
  ASSERT_EQ(notes.size(), 3u);

  EXPECT_NEAR(notes[0].hertz, 523, kHz);
  EXPECT_NEAR(Length(notes[0]), 0.25, kSec);
  EXPECT_NEAR(notes[0].sounding, 0.25 * 7 / 8, kSec);

  EXPECT_NEAR(notes[1].hertz, 523, kHz);
  EXPECT_NEAR(Length(notes[1]), 0.125, kSec);
  EXPECT_NEAR(notes[1].sounding, 0.125 * 7 / 8, kSec);

  EXPECT_NEAR(notes[2].hertz, 784, kHz);
  EXPECT_NEAR(Length(notes[2]), 0.5, kSec);
  EXPECT_NEAR(notes[2].silence, 0.5 / 8, kSec);

  EXPECT_EQ(player.octave(), 4);
  // A second fanfare sounds exactly like the first.
  const std::vector<MusicNote> again = player.Parse("<l8cl16cl4g>");
  ASSERT_EQ(again.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(again[i].hertz, notes[i].hertz);
    EXPECT_DOUBLE_EQ(again[i].sounding, notes[i].sounding);
    EXPECT_DOUBLE_EQ(again[i].silence, notes[i].silence);
  }
}

struct NoteCase {
  const char* music;
  double hertz;  // of the last note of the string
  double sounding;
  double silence;
};

// From the defaults: octave 4 (C = 1046.5 Hz), L4, T120 (a quarter is 0.5 s), 7/8 sounding.
const NoteCase kNoteCases[] = {
    {"c", 1046.50, 0.4375, 0.0625},
    {"o3 a", 880.00, 0.4375, 0.0625},
    {"o3c#", 554.37, 0.4375, 0.0625},
    {"O3 C+", 554.37, 0.4375, 0.0625},
    {"o3e-", 622.25, 0.4375, 0.0625},
    {"o3c-", 493.88, 0.4375, 0.0625},   // C flat is the B below
    {"o3b#", 1046.50, 0.4375, 0.0625},  // B sharp is the C above
    {"o0c", 65.41, 0.4375, 0.0625},
    {"o6b", 7902.13, 0.4375, 0.0625},
    {"o3c2", 523.25, 0.875, 0.125},
    {"o3c4.", 523.25, 0.65625, 0.09375},
    {"o3c4..", 523.25, 0.984375, 0.140625},
    {"t60 o3c", 523.25, 0.875, 0.125},
    {"t240 l8 o3c", 523.25, 0.109375, 0.015625},
    {"ms o3c", 523.25, 0.375, 0.125},
    {"ml o3c", 523.25, 0.5, 0.0},
    {"ml mn o3c", 523.25, 0.4375, 0.0625},
    {"mf mb o3c", 523.25, 0.4375, 0.0625},
    {"n37", 523.25, 0.4375, 0.0625},  // note 37 is C of octave 3
    {"n1", 65.41, 0.4375, 0.0625},
    {"n84", 7902.13, 0.4375, 0.0625},
    {"l16 n37.", 523.25, 0.1640625, 0.0234375},
    {"n0", 0.0, 0.0, 0.5},
    {"p8", 0.0, 0.0, 0.25},
    {"p4.", 0.0, 0.0, 0.75},
    {"ml p2", 0.0, 0.0, 1.0},  // pauses rest for their whole length whatever the articulation
    {"O 3 L 2 C", 523.25, 0.875, 0.125},
    {"o9 c", 1046.50, 0.4375, 0.0625},  // an octave out of range is ignored
    {"l0 t10 o3c", 523.25, 0.4375, 0.0625},
    {">>>>o6>c", 4186.01, 0.4375, 0.0625},  // > stops at octave 6
    {"o0<c", 65.41, 0.4375, 0.0625},
};

TEST(MusicPlayer, NotesFromTheDefaults) {
  for (const NoteCase& c : kNoteCases) {
    SCOPED_TRACE(c.music);
    MusicPlayer player;
    const std::vector<MusicNote> notes = player.Parse(c.music);
    ASSERT_FALSE(notes.empty());
    const MusicNote& n = notes.back();
    EXPECT_NEAR(n.hertz, c.hertz, 0.01);
    EXPECT_NEAR(n.sounding, c.sounding, kSec);
    EXPECT_NEAR(n.silence, c.silence, kSec);
  }
}

TEST(MusicPlayer, StateCarriesOverBetweenStrings) {
  MusicPlayer player;
  EXPECT_TRUE(player.Parse("o2 l8 t60 ms").empty());
  EXPECT_EQ(player.octave(), 2);
  const std::vector<MusicNote> notes = player.Parse("c");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NEAR(notes[0].hertz, 261.63, 0.01);
  EXPECT_NEAR(notes[0].sounding, 0.5 * 3 / 4, kSec);
  EXPECT_NEAR(notes[0].silence, 0.5 / 4, kSec);
}

TEST(MusicPlayer, LengthAfterANoteIsForThatNoteOnly) {
  MusicPlayer player;
  const std::vector<MusicNote> notes = player.Parse("c8 d");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(Length(notes[0]), 0.25, kSec);
  EXPECT_NEAR(Length(notes[1]), 0.5, kSec);
  EXPECT_NEAR(notes[1].hertz, 1174.66, 0.01);
}

TEST(MusicPlayer, StrayCharactersAreSkipped) {
  MusicPlayer player;
  const std::vector<MusicNote> notes = player.Parse("c ; x z 3 d");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[1].hertz, 1174.66, 0.01);
}

}  // namespace
}  // namespace zen
