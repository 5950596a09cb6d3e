#pragma once
// Jumping the random source ahead: k steps of seed <- seed * a + c compose to one affine map
// mod 2^32, so the seed before any deal is known without drawing the deals before it.

#include <cstdint>

#include "simulation/rules/random_source.h"

namespace vantrel {

// seed <- seed * Multiplier + Increment (mod 2^32).
struct LcgJump {
  std::uint32_t Multiplier = 1;
  std::uint32_t Increment = 0;
};

constexpr std::uint32_t Advance(const LcgJump& jump, std::uint32_t seed) {
  return seed * jump.Multiplier + jump.Increment;
}

// `first`, then `second`.
constexpr LcgJump Then(const LcgJump& first, const LcgJump& second) {
  return LcgJump{first.Multiplier * second.Multiplier,
                 first.Increment * second.Multiplier + second.Increment};
}

// The map of `steps` draws. The generator's period is 2^32, so counts that wrap mod 2^64 still
// land on the right seed.
constexpr LcgJump LcgJumpOf(std::uint64_t steps) {
  LcgJump result;
  LcgJump power{kLcgMultiplier, kLcgIncrement};
  for (; steps != 0; steps >>= 1) {
    if (steps & 1) result = Then(result, power);
    power = Then(power, power);
  }
  return result;
}

}  // namespace vantrel
