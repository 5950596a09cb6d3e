#pragma once
// The program's one pseudo-random source: a 32-bit linear congruential generator.

#include <cstdint>

namespace vantrel {

struct RandomSource {
  std::uint32_t Seed = 0;
};

inline constexpr std::uint32_t kLcgMultiplier = 134775813u;
inline constexpr std::uint32_t kLcgIncrement = 1u;

// Milliseconds elapsed since midnight UTC, read from the system clock.
std::uint32_t MillisecondsSinceMidnightUtc();

// Seeds from the time of day: ((hour * 60 + minute) * 60 + second) * 1000 + millisecond.
void SeedFromClock(RandomSource& source);

// Advances the seed, then returns floor(seed * n / 2^32), an integer in 0..n-1 (0 when n is 0).
// The seed advances on every call, n = 0 included, so two sources seeded alike stay in step.
inline std::uint32_t Draw(RandomSource& source, std::uint32_t n) {
  source.Seed = source.Seed * kLcgMultiplier + kLcgIncrement;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(source.Seed) * n) >> 32);
}

}  // namespace vantrel
