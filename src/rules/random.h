// The program's one random generator: uniform in [0, 1), seeded once.
#pragma once

#include <cstdint>

namespace zen {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // One draw, uniform in [0, 1).
  double Next();

 private:
  std::uint64_t s_[4]{};
};

}  // namespace zen
