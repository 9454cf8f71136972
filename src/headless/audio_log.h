// The sound log of a headless run: one line per tone or bell instead of the speaker.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "backend/music.h"

namespace zen {

// "130" for a whole frequency, else at most two decimals ("37.5", "261.63").
std::string FormatHertz(double hertz);
// "tone HZ SECONDS" with the seconds in %.6g.
std::string ToneLine(double hertz, double seconds);

class AudioLog {
 public:
  // Without a stream nothing is written.
  explicit AudioLog(std::ostream* out = nullptr) : out_(out) {}

  void Tone(double hertz, double seconds);
  void Bell();
  // The sounding notes of a parsed music string, each frequency rounded to whole hertz.
  void Music(const std::vector<MusicNote>& notes);

 private:
  void Write(const std::string& line);

  std::ostream* out_;
};

}  // namespace zen
