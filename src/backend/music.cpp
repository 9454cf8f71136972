// The music-string player: reads the music-macro notation into notes with pitch and timing.
#include "backend/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace zen {

namespace {

// Turns a music string into timed notes in a single pass. Reader skips blanks and hands out
// upper-cased letters, numbers and dots, and Parse acts on each command letter. Notes and pauses
// are appended to the result, while the other commands change the octave, length, tempo or
// articulation kept in the MusicPlayer, so those carry over to the next string. A number out of
// range leaves its setting as it was.
constexpr double kOctaveThreeC = 523.2511;
constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;

// Semitones above C for the letters A..G.
constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};

// Each semitone multiplies the pitch by 2^(1/12), so A in octave 3 is 523.2511 * 2^(9/12), about
// 880 Hz. Semitones of -1 (C flat) or 12 (B sharp) run into the neighbouring octave without
// special handling.
double Pitch(int octave, int semitones) {
  return kOctaveThreeC * std::pow(2.0, semitones / 12.0) * std::pow(2.0, octave - 3);
}

// Walks the string; blanks are skipped everywhere, as between a command and its number.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }

  // Call only after AtEnd() has returned false, since the character is read without a bounds
  // check.
  char Next() {
    SkipBlanks();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }

  bool Accept(char wanted) {
    SkipBlanks();
    if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == wanted) {
      ++pos_;
      return true;
    }
    return false;
  }

  // A decimal number, or -1 when no digit follows.
  int Number() {
    SkipBlanks();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return -1;
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // The cap stops a long run of digits from overflowing; 100000 is still outside the range of
      // every command.
      value = std::min(value * 10 + (text_[pos_] - '0'), 100000L);
      ++pos_;
    }
    return static_cast<int>(value);
  }

  int Dots() {
    int dots = 0;
    while (Accept('.')) ++dots;
    return dots;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<MusicNote> MusicPlayer::Parse(std::string_view music) {
  std::vector<MusicNote> notes;
  Reader in(music);

  // At T120 a length of 4 lasts 60 / 120 * 4 / 4 = 0.5 seconds, and one dot makes it 0.75.
  auto duration = [&](int length, int dots) { return (60.0 / tempo_) * 4.0 / length * std::pow(1.5, dots); };
  auto sound = [&](double hertz, double seconds) {
    notes.push_back({hertz, seconds * articulation_, seconds * (1.0 - articulation_)});
  };
  auto pause = [&](double seconds) { notes.push_back({0.0, 0.0, seconds}); };

  while (!in.AtEnd()) {
    const char c = in.Next();
    if (c >= 'A' && c <= 'G') {
      int semitones = kLetterSemitones[c - 'A'];
      if (in.Accept('#') || in.Accept('+')) {
        ++semitones;
      } else if (in.Accept('-')) {
        --semitones;
      }
      int length = in.Number();
      // A missing number arrives as -1 and takes the default length here, as 0 or 65 would.
      if (length < 1 || length > 64) length = length_;
      sound(Pitch(octave_, semitones), duration(length, in.Dots()));
    } else if (c == 'N') {
      const int n = in.Number();
      const int dots = in.Dots();
      if (n == 0) {
        pause(duration(length_, dots));
      } else if (n >= 1 && n <= 84) {
        // N counts semitones from 1 at the C of octave 0: N46 is 45 semitones up, the A of octave
        // 3.
        sound(Pitch(kLowestOctave, n - 1), duration(length_, dots));
      }
    } else if (c == 'P') {
      const int length = in.Number();
      const int dots = in.Dots();
      if (length >= 1 && length <= 64) pause(duration(length, dots));
    } else if (c == 'O') {
      const int n = in.Number();
      if (n >= kLowestOctave && n <= kHighestOctave) octave_ = n;
    } else if (c == '<') {
      octave_ = std::max(octave_ - 1, kLowestOctave);
    } else if (c == '>') {
      octave_ = std::min(octave_ + 1, kHighestOctave);
    } else if (c == 'L') {
      const int n = in.Number();
      if (n >= 1 && n <= 64) length_ = n;
    } else if (c == 'T') {
      const int n = in.Number();
      if (n >= 32 && n <= 255) tempo_ = n;
    } else if (c == 'M') {
      if (in.Accept('N')) {
        articulation_ = 7.0 / 8.0;
      } else if (in.Accept('L')) {
        articulation_ = 1.0;
      } else if (in.Accept('S')) {
        articulation_ = 3.0 / 4.0;
      } else if (!in.Accept('F')) {
        // Another letter after M is not consumed, so "MC" goes on to play a C.
        in.Accept('B');  // foreground and background play are the same here
      }
    }
    // Anything else is not part of the notation and is skipped.
  }
  return notes;
}

}  // namespace zen
