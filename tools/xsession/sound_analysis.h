// What a recording of the speaker holds: its runs of sound, where the square wave crosses
// zero, and how closely those crossings follow the tones it was to play as one unbroken wave.
#pragma once

#include <cstddef>
#include <vector>

namespace zen::xsession {

// Samples [first, end) of a recording that sound without a break.
struct SoundRun {
  std::size_t first = 0;
  std::size_t end = 0;
};

// The runs of sound: a run ends where the wave stays under a quarter of the recording's level
// for longer than `gapSeconds` (a square wave passes zero within a sample or two; a fade or
// a pause takes longer).
std::vector<SoundRun> RunsOfSound(const std::vector<float>& samples, int rate, double gapSeconds = 0.0005);

// Seconds from the recording's start at which the wave crosses zero within a run.
std::vector<double> CrossingsIn(const std::vector<float>& samples, int rate, SoundRun run);

struct PlannedTone {
  double hertz;
  double seconds;
};

// A run's crossings against those of tones played one after another from `start` (seconds
// from the recording's start) as one wave whose phase runs on from tone to tone, while the
// tones last (the crossings of a fall after the last one are left out).
struct ToneFit {
  std::size_t found = 0;     // crossings in the run until the tones' end
  std::size_t expected = 0;  // crossings the tones make
  double shift = 0;          // mean of found minus expected, seconds (when the counts agree)
  double worst = 1e9;        // the largest difference from that mean, seconds
};
ToneFit FitTones(const std::vector<float>& samples, int rate, SoundRun run, double start,
                 const std::vector<PlannedTone>& tones);

}  // namespace zen::xsession
