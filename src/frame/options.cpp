// Parsing of the command line.
#include "frame/options.h"

#include <charconv>

#include "platform/time_of_day.h"

namespace zen {

namespace {

// Turns the argument list into Options or, at the first mistake, into an error text that main
// prints above the usage. ParseOptions walks the list once, left to right, so of two --seed
// options the later one counts. Which options go together is checked after the walk, when their
// order no longer matters. ParseUnsigned takes digits alone: "12x", "-1" and numbers past 64 bits
// fail.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
  // The literals join into one string at compile time; the semicolon stands after the #endif so
  // that the statement ends with or without the headless lines.
  return "usage: zendrilo [OPTION]...\n"
         "  --data-dir DIR     keep saved games, preferences and high scores in DIR\n"
         "  --assets-dir DIR   look for the picture and help files in DIR\n"
         "  --fullscreen       start full screen (Alt+Enter or F11 switches at any time)\n"
         "  --scale N          open the window at N times 640x480 (default: the largest that fits)\n"
         "  --scale fit        fill the window at any size (F12 switches; kept for the next start)\n"
         "  --no-mouse         play with the keyboard only, as without a mouse driver\n"
         "  --colours game     show the tiles in the game's own colours (the default)\n"
         "  --colours safe     show the tiles in colours every eye tells apart (F9 switches; kept)\n"
         "  --seed N           deal from the number N, so that games repeat\n"
         "  -h, --help         show this help and end\n"
         "  -v, --version      show the version and end\n"
#ifndef ZENDRILO_WINDOW_ONLY
         "  --headless         run without a window, from a script (needs --script)\n"
         "  --script FILE      the script of a headless run, one command a line\n"
         "  --time HH:MM:SS    the time of day a headless run's clock starts at (default 12:00:00)\n"
         "  --audio-log FILE   write every sound of a headless run to FILE\n"
#endif
      ;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // startTime has a default, so its value can't show whether --time was given: without --headless,
  // --time 12:00:00 must be refused too.
  bool sawTime = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so that the loop doesn't read it
    // again as an option. At the end of the list it fails and leaves i and out alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data-dir") {
      // An empty directory is refused because RunProgram takes an empty dataDir as none given and
      // would use the default one.
      if (!value(o.dataDir) || o.dataDir.empty()) return {std::nullopt, "--data-dir needs a directory"};
    } else if (a == "--assets-dir") {
      if (!value(o.assetsDir) || o.assetsDir.empty()) return {std::nullopt, "--assets-dir needs a directory"};
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scale") {
      std::uint64_t n = 0;
      if (!value(v)) return {std::nullopt, "--scale needs a number 1..16 or fit"};
      if (v == "fit") {
        o.fit = true;
      } else if (!ParseUnsigned(v, n) || n < 1 || n > 16) {
        return {std::nullopt, "--scale needs a number 1..16 or fit"};
      } else {
        // n is 1..16 here, so the cast loses nothing and 0 stays free to mean that no number was
        // given.
        o.scale = static_cast<int>(n);
      }
    } else if (a == "--no-mouse") {
      o.noMouse = true;
    } else if (a == "--colours") {
      o.colours = value(v) ? ColourSetNamed(v) : std::nullopt;
      if (!o.colours) return {std::nullopt, "--colours needs game or safe"};
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n)) return {std::nullopt, "--seed needs a whole number"};
      // The optional keeps seed 0 apart from no seed.
      o.seed = n;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version" || a == "-v") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return {std::nullopt, "--script needs a file"};
    } else if (a == "--time") {
      const auto seconds = value(v) ? ParseClockTime(v) : std::nullopt;
      if (!seconds) return {std::nullopt, "--time needs HH:MM:SS"};
      o.startTime = *seconds;
      sawTime = true;
    } else if (a == "--audio-log") {
      if (!value(o.audioLog) || o.audioLog.empty()) return {std::nullopt, "--audio-log needs a file"};
    } else {
      return {std::nullopt, "unknown option: " + a};
    }
  }
  // Help and version skip the checks on combinations, so --help --headless still shows the help;
  // an unknown option has already failed in the loop.
  if (o.help || o.version) return {o, ""};
#ifdef ZENDRILO_WINDOW_ONLY
  if (o.headless) return {std::nullopt, "--headless: this build plays in its window only"};
#endif
  if (o.headless && o.script.empty()) return {std::nullopt, "--headless needs --script FILE"};
  if (!o.headless && (!o.script.empty() || sawTime || !o.audioLog.empty())) {
    return {std::nullopt, "--script, --time and --audio-log go with --headless"};
  }
  if (o.headless && (o.fullscreen || o.scale != 0 || o.fit))
    return {std::nullopt, "--fullscreen and --scale need a window"};
  return {o, ""};
}

}  // namespace zen
