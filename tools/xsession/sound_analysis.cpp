// Runs of sound, zero crossings and the fit of tones to them.
#include "tools/xsession/sound_analysis.h"

#include <algorithm>
#include <cmath>

namespace zen::xsession {

namespace {
// The level the wave holds between its steps: the median size of the samples above half the
// peak. A square wave made of its first harmonics alone (a browser's) overshoots at each
// step and holds about 0.85 of that peak; an exact one holds its peak.
float LevelOf(const std::vector<float>& samples, std::size_t first, std::size_t end) {
  float peak = 0.0f;
  for (std::size_t i = first; i < end; ++i) peak = std::max(peak, std::fabs(samples[i]));
  std::vector<float> loud;
  for (std::size_t i = first; i < end; ++i)
    if (std::fabs(samples[i]) > peak / 2) loud.push_back(std::fabs(samples[i]));
  if (loud.empty()) return 0.0f;
  std::nth_element(loud.begin(), loud.begin() + static_cast<std::ptrdiff_t>(loud.size() / 2), loud.end());
  return loud[loud.size() / 2];
}
}  // namespace

std::vector<SoundRun> RunsOfSound(const std::vector<float>& samples, int rate, double gapSeconds) {
  const float threshold = LevelOf(samples, 0, samples.size()) / 4;
  const auto gap = static_cast<std::size_t>(std::lround(gapSeconds * rate));
  std::vector<SoundRun> runs;
  bool open = false;
  SoundRun run;
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (threshold == 0.0f || std::fabs(samples[i]) < threshold) continue;
    if (open && i - last > gap) {
      run.end = last + 1;
      runs.push_back(run);
      open = false;
    }
    if (!open) {
      run.first = i;
      open = true;
    }
    last = i;
  }
  if (open) {
    run.end = last + 1;
    runs.push_back(run);
  }
  return runs;
}

std::vector<double> CrossingsIn(const std::vector<float>& samples, int rate, SoundRun run) {
  const float threshold = LevelOf(samples, run.first, run.end) / 4;
  std::vector<double> found;
  int sign = 0;
  std::size_t lastIndex = 0;
  for (std::size_t i = run.first; i < run.end; ++i) {
    const float v = samples[i];
    if (std::fabs(v) < threshold) continue;
    const int s = v > 0 ? 1 : -1;
    if (sign != 0 && s != sign) {
      // The zero between the last sample on the old side and the first on the new one.
      std::size_t j = lastIndex;
      while (j + 1 < i && (samples[j + 1] > 0 ? 1 : -1) == sign) ++j;
      const double a = samples[j];
      const double b = samples[j + 1];
      found.push_back((static_cast<double>(j) + a / (a - b)) / rate);
    }
    sign = s;
    lastIndex = i;
  }
  return found;
}

ToneFit FitTones(const std::vector<float>& samples, int rate, SoundRun run, double start,
                 const std::vector<PlannedTone>& tones) {
  double total = 0.0;
  for (const PlannedTone& tone : tones) total += tone.seconds;
  std::vector<double> found = CrossingsIn(samples, rate, run);
  std::vector<double> expected;
  double phase = 0.0;
  double t = start;
  for (const PlannedTone& tone : tones) {
    const double end = phase + tone.hertz * tone.seconds;
    for (double k = std::floor(phase * 2) + 1; k / 2 < end; ++k) expected.push_back(t + (k / 2 - phase) / tone.hertz);
    phase = end;
    t += tone.seconds;
  }
  // The crossings while the tones last, the found ones aligned on the first: one that falls
  // on the tones' very end may come just before it or just after, and is left out of both.
  const double shift = found.empty() || expected.empty() ? 0.0 : found.front() - expected.front();
  const double end = start + total - 0.00005;
  std::erase_if(found, [&](double at) { return at - shift >= end; });
  std::erase_if(expected, [&](double at) { return at >= end; });
  ToneFit fit;
  fit.found = found.size();
  fit.expected = expected.size();
  if (found.size() != expected.size() || found.empty()) return fit;
  fit.shift = 0.0;
  for (std::size_t i = 0; i < found.size(); ++i) fit.shift += (found[i] - expected[i]) / found.size();
  fit.worst = 0.0;
  for (std::size_t i = 0; i < found.size(); ++i)
    fit.worst = std::max(fit.worst, std::fabs(found[i] - expected[i] - fit.shift));
  return fit;
}

}  // namespace zen::xsession
