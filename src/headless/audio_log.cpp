// Formatting of the headless sound log.
#include "headless/audio_log.h"

#include <cmath>
#include <cstdio>

namespace zen {

// Turns sounds into text lines: Tone and Music both build theirs with ToneLine, and every line
// leaves through Write, which flushes it.
std::string FormatHertz(double hertz) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", hertz);
  std::string s = text;
  // "130.00" -> "130", "37.50" -> "37.5"
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string ToneLine(double hertz, double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, " %.6g", seconds);
  return "tone " + FormatHertz(hertz) + text;
}

void AudioLog::Write(const std::string& line) {
  if (out_ == nullptr) return;
  *out_ << line << '\n';
  out_->flush();  // the log must survive a run that ends abruptly
}

void AudioLog::Tone(double hertz, double seconds) { Write(ToneLine(hertz, seconds)); }

void AudioLog::Bell() { Write("bell"); }

void AudioLog::Music(const std::vector<MusicNote>& notes) {
  for (const MusicNote& note : notes) {
    // Notes at zero hertz or below leave no line; 261.63 is logged as 262.
    if (note.hertz > 0) Write(ToneLine(std::round(note.hertz), note.sounding));
  }
}

}  // namespace zen
