// The PC timer's rate: the clock reads in its ticks, and the speaker's tones last whole
// numbers or tenths of them.
#pragma once

namespace zen {

// 182 ticks every ten seconds, 18.2 a second.
inline constexpr int kTicksPerTenSeconds = 182;
inline constexpr double kTicksPerSecond = kTicksPerTenSeconds / 10.0;
// One tick, in seconds.
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

}  // namespace zen
