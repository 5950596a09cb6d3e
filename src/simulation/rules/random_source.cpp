#include "simulation/rules/random_source.h"

#include <chrono>

namespace vantrel {

std::uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  // system_clock counts UTC without leap seconds, so the remainder of a day is the time of day.
  const auto now = floor<milliseconds>(system_clock::now());
  const auto sinceMidnight = now - floor<days>(now);
  return static_cast<std::uint32_t>(sinceMidnight.count());
}

void SeedFromClock(RandomSource& source) { source.Seed = MillisecondsSinceMidnightUtc(); }

}  // namespace vantrel
