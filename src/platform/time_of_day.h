// The time of day as the PC timer gives it (seconds since midnight in 1/18.2 s ticks), and read from "HH:MM:SS".
#pragma once

#include <optional>
#include <string_view>

#include "platform/pc_timer.h"

namespace zen {

inline constexpr int kDaySeconds = 86400;

// Seconds since local midnight, not yet quantised.
double SecondsSinceMidnight();

// The time of day rounded down to a whole tick; always below kDaySeconds.
double QuantiseToTick(double secondsSinceMidnight);

// Seconds from the given time of day until the next tick begins (0 < result <= one tick).
double SecondsToNextTick(double secondsSinceMidnight);

// Seconds from the given time of day until the clock first reads `reading` or later. A
// reading past the day's end comes at midnight, where the clock starts again from 0. A
// loop waits for a reading it has not yet seen, so one the clock reads already (seen
// through a rounding of its own) is taken to come with the next tick: never 0.
double SecondsUntilReading(double reading, double secondsSinceMidnight);

// "HH:MM:SS" (one or two digits a field) as seconds since midnight; nothing when it is
// not a time of day.
std::optional<int> ParseClockTime(std::string_view text);

}  // namespace zen
