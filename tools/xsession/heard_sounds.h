// The game's sounds as a recording of the sink must hold them: each input with the tones it
// must give (link tones, the undo and redo sweeps, the fanfare), and what a recording showed
// of them: the tones' pitch, length and steps, the rests between runs, a start that rises,
// the samples lost, and the onset after the input. The window's sound test and the browser
// test both hold their recordings to these.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tools/xsession/sound_analysis.h"
#include "tools/xsession/sound_server.h"

namespace zen::xsession {

inline constexpr double kSpeakerTick = 1.0 / 18.2;

std::vector<PlannedTone> LinkTone(int links);
std::vector<PlannedTone> Sweep(bool rising);

// How the sound device stood at the input.
enum class DeviceState { kAfterQuiet, kRightAfter };

// One input and the sound it must give: runs of tones with the silences between them.
struct Heard {
  std::string what;
  SinkRecording::Clock::time_point input;
  std::vector<std::vector<PlannedTone>> runs;
  std::vector<double> silences;  // before runs[1], runs[2], ...
  DeviceState device = DeviceState::kAfterQuiet;
};

// The sound of the last move of a deal: its link tone, run on into the fanfare's three notes
// with their rests.
Heard LastMoveAndFanfare(std::string what, int links, SinkRecording::Clock::time_point input);
// The fanfare's end, seconds after the last move's tone starts.
double FanfareEnds(int links);

struct HeardReport {
  std::vector<std::string> problems;           // a sound off its tones, one line each
  std::vector<std::string> broken;             // a sound heard in more or fewer runs than it has
  std::vector<double> afterQuiet, rightAfter;  // the onsets, ms
  long lostSamples = 0;
  SinkRecording::Clock::time_point lastEnd{};  // where the last run of sound ends
};

// Finds each input's runs in the recording (those that start after its input and before the
// next one's) and holds them to its tones.
HeardReport CheckHeard(SinkRecording& recording, const std::vector<Heard>& heard);
// The same of samples at the sink's rate, each played at the moment `timeOfSample` gives.
HeardReport CheckHeard(const std::vector<float>& samples,
                       const std::function<SinkRecording::Clock::time_point(double index)>& timeOfSample,
                       const std::vector<Heard>& heard);

// "4.2 5.1 ..." with one decimal.
std::string MsList(const std::vector<double>& ms);
double Median(std::vector<double> values);

}  // namespace zen::xsession
