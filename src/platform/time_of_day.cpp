// The tick-quantised time of day, shared by the window and browser backends.
#include "platform/time_of_day.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zen {

double SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &whole);
#else
  localtime_r(&whole, &local);
#endif
  const auto fraction = now - std::chrono::system_clock::from_time_t(whole);
  double seconds =
      local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + std::chrono::duration<double>(fraction).count();
  // A leap second or a clock step can push past the end of the day.
  return std::fmod(std::fmax(seconds, 0.0), kDaySeconds);
}

double QuantiseToTick(double secondsSinceMidnight) {
  const double s = std::fmod(std::fmax(secondsSinceMidnight, 0.0), kDaySeconds);
  const double tick = std::floor(s * kTicksPerSecond) / kTicksPerSecond;
  return tick < kDaySeconds ? tick : 0.0;
}

double SecondsToNextTick(double secondsSinceMidnight) {
  const double s = std::fmax(secondsSinceMidnight, 0.0);
  const double next = (std::floor(s * kTicksPerSecond) + 1.0) / kTicksPerSecond;
  return next - s;
}

double SecondsUntilReading(double reading, double secondsSinceMidnight) {
  const double s = std::fmax(secondsSinceMidnight, 0.0);
  const double nextTick = s + SecondsToNextTick(s);
  // The first tick at or after the reading (a reading on a tick, give or take a rounding, is that tick).
  const double target =
      reading >= kDaySeconds ? kDaySeconds : std::ceil(reading * kTicksPerSecond - 1e-6) / kTicksPerSecond;
  return std::fmax(target, nextTick) - s;
}

std::optional<int> ParseClockTime(std::string_view text) {
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? text.find(':') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, end);
    if (field.empty() || field.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : field) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    parts[i] = value;
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace zen
