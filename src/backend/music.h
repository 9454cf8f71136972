// The music-string player of the PC speaker: turns a music-macro string into tones.
#pragma once

#include <string_view>
#include <vector>

namespace zen {

// One note or pause: it sounds `hertz` (0 for a pause) for `sounding` seconds and is then
// silent for `silence` seconds.
struct MusicNote {
  double hertz;
  double sounding;
  double silence;
};

// Keeps octave, length, tempo and articulation from one string to the next, as the
// speaker's player does. Defaults: octave 4, L4, T120, normal articulation (7/8).
class MusicPlayer {
 public:
  std::vector<MusicNote> Parse(std::string_view music);
  int octave() const { return octave_; }

 private:
  int octave_ = 4;
  int length_ = 4;
  int tempo_ = 120;
  double articulation_ = 7.0 / 8.0;
};

}  // namespace zen
