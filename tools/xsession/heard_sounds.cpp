// The tones each input must give, and a recording held to them.
#include "tools/xsession/heard_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zen::xsession {

namespace {

using Clock = SinkRecording::Clock;

// Builds the tone lists the game should play and measures a recording against them. CheckHeard
// cuts the samples into runs of sound, gives each run to the input whose time span it starts in,
// and compares the runs with the planned ones in order. Findings are gathered in a HeardReport
// rather than ending the check, so one bad sound does not hide the next. Inputs must be listed in
// time order, because the runs are walked only once.
constexpr double kRamp = 0.002;  // the speaker's rise and fall
// A run of sound reads as starting a quarter into its rise and ending three quarters into
// its fall, where it passes a quarter of the wave's level.
constexpr double kRunStartsLate = kRamp / 4;
constexpr double kRunEndsLate = kRamp * 3 / 4;
constexpr double kFanfareC = 523.2511;
constexpr double kFanfareG = 783.9909;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Length(const std::vector<PlannedTone>& tones) {
  double s = 0;
  for (const PlannedTone& t : tones) s += t.seconds;
  return s;
}

// The result is cut at 255 characters, so callers append text of unknown length, such as an
// input's name, outside it.
std::string Printed(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

// Three links give 190 Hz for two ticks, about 110 ms.
std::vector<PlannedTone> LinkTone(int links) { return {{100.0 + 30.0 * links, 2 * kSpeakerTick}}; }

std::vector<PlannedTone> Sweep(bool rising) {
  std::vector<PlannedTone> tones;
  // 34 tones of about 5.5 ms each: 38 up to 137 Hz when rising, 136 down to 37 Hz when falling.
  for (int k = 1; k <= 100; k += 3) tones.push_back({rising ? k + 37.0 : 137.0 - k, 0.1 * kSpeakerTick});
  return tones;
}

Heard LastMoveAndFanfare(std::string what, int links, Clock::time_point input) {
  // Eighth, sixteenth and quarter notes at 120 quarters a minute, each sounding 7/8 of its
  // length and resting the rest.
  std::vector<PlannedTone> first = LinkTone(links);
  // The first note joins the link tone's run because no rest separates them. At this tempo an
  // eighth note lasts 0.25 s.
  first.push_back({kFanfareC, 0.25 * 7 / 8});
  return {std::move(what),
          input,
          {first, {{kFanfareC, 0.125 * 7 / 8}}, {{kFanfareG, 0.5 * 7 / 8}}},
          {0.25 / 8, 0.125 / 8},
          DeviceState::kRightAfter};
}

// 0.875 is the three full note lengths, 0.25 + 0.125 + 0.5, so the rest after the last note is
// included.
double FanfareEnds(int links) { return Length(LinkTone(links)) + 0.875; }

HeardReport CheckHeard(SinkRecording& recording, const std::vector<Heard>& heard) {
  return CheckHeard(
      recording.Samples(), [&](double index) { return recording.TimeOf(index); }, heard);
}

HeardReport CheckHeard(const std::vector<float>& samples,
                       const std::function<Clock::time_point(double index)>& timeOfSample,
                       const std::vector<Heard>& heard) {
  const std::vector<SoundRun> runs = RunsOfSound(samples, kSinkRate);
  HeardReport report;
  const auto timeOf = [&](std::size_t index) { return timeOfSample(static_cast<double>(index)); };
  std::size_t next = 0;
  for (std::size_t h = 0; h < heard.size(); ++h) {
    const Heard& e = heard[h];
    const auto until = h + 1 < heard.size() ? heard[h + 1].input : Clock::time_point::max();
    std::vector<SoundRun> mine;
    // A run that starts no later than its input is passed over without being counted, such as
    // sound from before the first input.
    for (; next < runs.size() && timeOf(runs[next].first) < until; ++next) {
      if (timeOf(runs[next].first) > e.input) mine.push_back(runs[next]);
    }
    if (mine.size() != e.runs.size()) {
      // Broken up: a server or a player that did not get the CPU in time to keep the sink fed.
      std::string line = e.what + Printed(": %zu runs of sound, not %zu:", mine.size(), e.runs.size());
      for (const SoundRun& run : mine)
        line += Printed(" at %.1f ms for %.1f ms", Ms(timeOf(run.first) - e.input),
                        (run.end - run.first) * 1000.0 / kSinkRate);
      report.broken.push_back(line);
      // With differing counts the runs cannot be paired with their tones, so no onset or lost
      // samples are recorded for this input.
      continue;
    }
    const auto problem = [&](std::size_t r, const std::string& text) {
      report.problems.push_back(e.what + Printed(", run %zu: ", r) + text);
    };
    for (std::size_t r = 0; r < mine.size(); ++r) {
      const SoundRun run = mine[r];
      const double start = static_cast<double>(run.first) / kSinkRate - kRunStartsLate;
      const ToneFit fit = FitTones(samples, kSinkRate, run, start, e.runs[r]);
      // The counts are compared first because FitTones computes shift and worst only when they
      // agree.
      if (fit.found != fit.expected)
        problem(r, Printed("%zu zero crossings, its tones make %zu", fit.found, fit.expected));
      else if (fit.worst >= 0.0001 || std::fabs(fit.shift) >= 0.0002)
        problem(r, Printed("the wave is off its tones by up to %.3f ms (%.3f ms on the whole)", fit.worst * 1000,
                           fit.shift * 1000));
      // A start whose rise was lost would start at full level and too late for its wave.
      float peak = 0;
      for (std::size_t i = run.first; i < run.end; ++i) peak = std::max(peak, std::fabs(samples[i]));
      if (std::fabs(samples[run.first]) >= peak / 2) problem(r, "it starts with a step");
      const double heardFor = static_cast<double>(run.end - run.first) / kSinkRate;
      // The corrections add 1 ms in all: the 110 ms tone of three links should read as about 111
      // ms.
      const double planned = Length(e.runs[r]) + kRunEndsLate - kRunStartsLate;
      const long lost = std::lround((planned - heardFor) * kSinkRate);
      // Only missing samples add to the total; a run that is too long counts as 0 here but can
      // still be reported below.
      report.lostSamples += std::max(lost, 0L);
      if (std::labs(lost) > 5) problem(r, Printed("%.2f ms long, not %.2f ms", heardFor * 1000, planned * 1000));
      if (r > 0) {
        const double silence = static_cast<double>(run.first - mine[r - 1].end) / kSinkRate;
        // Silences read 1 ms shorter for the same reason: the fanfare's first rest of 31.25 ms
        // should measure 30.25 ms.
        const double planned = e.silences[r - 1] - kRunEndsLate + kRunStartsLate;
        if (std::fabs(silence - planned) > 0.0002)
          problem(r, Printed("%.2f ms of silence before it, not %.2f ms", silence * 1000, planned * 1000));
      }
    }
    // Moves the onset back to where the rise begins. mine[0] exists only if the input plans at
    // least one run, so a Heard must not have an empty runs list.
    const double onset = Ms(timeOfSample(static_cast<double>(mine[0].first) - kRunStartsLate * kSinkRate) - e.input);
    (e.device == DeviceState::kAfterQuiet ? report.afterQuiet : report.rightAfter).push_back(onset);
  }
  // Taken from the last run of the whole recording, even when its input was reported as broken.
  if (!runs.empty()) report.lastEnd = timeOfSample(static_cast<double>(runs.back().end) - kRunEndsLate * kSinkRate);
  return report;
}

std::string MsList(const std::vector<double>& ms) {
  std::string s;
  for (double v : ms) s += Printed("%s%.1f", s.empty() ? "" : " ", v);
  return s;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // An even count gives the upper of the two middle values. An empty list gives a huge number, so
  // missing measurements cannot pass for a short delay.
  return values.empty() ? 1e9 : values[values.size() / 2];
}

}  // namespace zen::xsession
