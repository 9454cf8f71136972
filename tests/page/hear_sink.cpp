// The browser test's ears: starts a PulseAudio server of its own, records its sink, and
// holds what the page played to the tones each input must give, as the window's sound test
// does. Driven by lines on stdin, times as CLOCK_MONOTONIC nanoseconds (node's
// process.hrtime.bigint()):
//
//   sound NS after|quiet EFFECT WHAT...  an input at NS; EFFECT is linkN, undo, redo or lastN
//                                        (the last move, with N links, and the fanfare)
//   out NS                               waits until the sound after NS has been heard to its end
//   until NS SECONDS                     waits until the sink has played that far past NS
//   check                                the problems, the sounds broken up, the figures
//
// It first prints "skip WHY" and ends where no server can start, or "env NAME=VALUE" for
// each variable a client needs, "server PID", then "ready". Each command is answered by one
// line ("ok", or "fail WHY"); check by "problem ...", "broken ..." and "onsets ..." lines
// and "end", and keeps the recording in DIR/sink.f32.   zen_hear_sink DIR
//
// Or, with --rendered, holds a rendering (float32 samples at 48 kHz, as an OfflineAudioContext
// gives them) to effects that start after the given seconds, and answers as check does:
//   zen_hear_sink --rendered FILE EFFECT@SECONDS...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/xsession/heard_sounds.h"
#include "tools/xsession/sound_server.h"

namespace {

using zen::xsession::Heard;
using zen::xsession::SinkRecording;
using Clock = SinkRecording::Clock;

Clock::time_point Moment(long long nanoseconds) { return Clock::time_point(std::chrono::nanoseconds(nanoseconds)); }

// The tones of an effect as the test names it; false for a name it does not know.
bool Expect(const std::string& effect, Heard& heard) {
  if (effect == "undo" || effect == "redo") {
    heard.runs = {zen::xsession::Sweep(effect == "undo")};
    return true;
  }
  if (effect.size() == 5 && (effect.starts_with("link") || effect.starts_with("last"))) {
    const int links = effect[4] - '0';
    if (links < 1 || links > 6) return false;
    if (effect.starts_with("link")) {
      heard.runs = {zen::xsession::LinkTone(links)};
    } else {
      const Heard last = zen::xsession::LastMoveAndFanfare(heard.what, links, heard.input);
      heard.runs = last.runs;
      heard.silences = last.silences;
    }
    return true;
  }
  return false;
}

void Print(const zen::xsession::HeardReport& report) {
  for (const std::string& problem : report.problems) std::cout << "problem " << problem << "\n";
  for (const std::string& broken : report.broken) std::cout << "broken " << broken << "\n";
  std::cout << "onsets quiet " << zen::xsession::MsList(report.afterQuiet) << "\n";
  std::cout << "onsets after " << zen::xsession::MsList(report.rightAfter) << "\n";
  std::cout << "lost " << report.lostSamples << "\n";
  std::cout << "last end " << std::chrono::nanoseconds(report.lastEnd.time_since_epoch()).count() << "\n";
  std::cout << "end" << std::endl;
}

int CheckRendering(const std::filesystem::path& file, const std::vector<std::string>& effects) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad() || bytes.size() % sizeof(float) != 0) {
    std::cerr << "zen_hear_sink: " << file << " is not a rendering\n";
    return 1;
  }
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), bytes.size());
  const auto at = [](double seconds) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  };
  std::vector<Heard> heard;
  for (const std::string& effect : effects) {
    const std::size_t sign = effect.find('@');
    Heard one{effect, at(sign == std::string::npos ? 0.0 : std::atof(effect.c_str() + sign + 1)), {}, {}, {}};
    if (sign == std::string::npos || !Expect(effect.substr(0, sign), one)) {
      std::cerr << "zen_hear_sink: no such sound: " << effect << "\n";
      return 2;
    }
    heard.push_back(one);
  }
  Print(zen::xsession::CheckHeard(
      samples, [&](double index) { return at(index / zen::xsession::kSinkRate); }, heard));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--rendered")
    return CheckRendering(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  if (argc != 2) {
    std::cerr << "usage: zen_hear_sink DIR | --rendered FILE EFFECT@SECONDS...\n";
    return 2;
  }
  std::string why;
  const auto server = zen::xsession::SoundServer::Start(argv[1], why);
  if (!server) {
    std::cout << "skip " << why << std::endl;
    return 0;
  }
  const auto recording = SinkRecording::Start(*server);
  if (!recording) {
    std::cout << "skip parec did not start, or the sink did not settle" << std::endl;
    return 0;
  }
  for (const auto& [name, value] : server->ClientEnvironment()) std::cout << "env " << name << "=" << value << "\n";
  std::cout << "server " << server->pid() << "\nready" << std::endl;

  std::vector<Heard> heard;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "sound") {
      long long at = 0;
      std::string device, effect, what;
      words >> at >> device >> effect;
      std::getline(words >> std::ws, what);
      Heard one{what,
                Moment(at),
                {},
                {},
                device == "quiet" ? zen::xsession::DeviceState::kAfterQuiet : zen::xsession::DeviceState::kRightAfter};
      if (!words.fail() && Expect(effect, one)) {
        heard.push_back(one);
        std::cout << "ok" << std::endl;
      } else {
        std::cout << "fail no such sound: " << line << std::endl;
      }
    } else if (command == "out") {
      long long at = 0;
      words >> at;
      std::cout << (recording->HearOut(Moment(at), std::chrono::seconds(5))
                        ? "ok"
                        : "fail no sound, or no end to it, within 5 s")
                << std::endl;
    } else if (command == "until") {
      long long at = 0;
      double seconds = 0;
      words >> at >> seconds;
      const auto moment =
          Moment(at) + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
      std::cout << (recording->WaitFor(moment, std::chrono::seconds(10)) ? "ok" : "fail the recording stalled")
                << std::endl;
    } else if (command == "check") {
      // The recording, raw (float32, 48 kHz, mono), kept for a look when something is off.
      const std::vector<float> samples = recording->Samples();
      std::ofstream(std::filesystem::path(argv[1]) / "sink.f32", std::ios::binary)
          .write(reinterpret_cast<const char*>(samples.data()),
                 static_cast<std::streamsize>(samples.size() * sizeof(float)));
      Print(zen::xsession::CheckHeard(*recording, heard));
    } else if (!command.empty()) {
      std::cout << "fail no such command: " << command << std::endl;
    }
  }
  return 0;
}
