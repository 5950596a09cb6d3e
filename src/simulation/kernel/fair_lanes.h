#pragma once
// The PCG engines of many fair decks side by side, one lane each, as the kernels that deal fair
// decks in vector lanes hold them (x86/fair_wide_deal.h, x86/fair_row_deal.h): each lane's
// engine is the one FairDeckEngine makes for its game, and its draws are the one-deck shuffle's,
// draw for draw. What the vector code leaves to plain code is here: seeding the lanes, and the
// rare draw that Lemire's method rejects, drawn again for its lane alone.

#include <cstdint>

#include "simulation/rules/fair_deck.h"

namespace vantrel::kernel_detail {

// pcg32's step: state x multiplier + increment, and its output, the xorshift of the old state's
// high bits rotated by its top five.
inline constexpr std::uint64_t kPcgMultiplier = 6364136223846793005u;

constexpr std::uint32_t PcgOutput(std::uint64_t state) {
  const auto xorshifted = static_cast<std::uint32_t>(((state >> 18) ^ state) >> 27);
  const auto rotation = static_cast<int>(state >> 59);
  return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

// The engines of kLanes consecutive games, as FairDeckEngine seeds pcg32: the increment from the
// game number, the state one step past the mixed key plus the increment.
template <int kLanes>
struct FairLanes {
  alignas(64) std::uint64_t State[kLanes];
  alignas(64) std::uint64_t Increment[kLanes];
};

template <int kLanes>
inline void FairLanesOfGames(std::uint32_t seed, std::int64_t first, FairLanes<kLanes>& lanes) {
  const std::uint64_t seedKey = MixBits(seed);
  for (int d = 0; d < kLanes; ++d) {
    const auto gameKey = static_cast<std::uint64_t>(first + d);
    const std::uint64_t increment = (gameKey << 1) | 1;
    lanes.Increment[d] = increment;
    lanes.State[d] = (MixBits(seedKey + gameKey) + increment) * kPcgMultiplier + increment;
  }
}

// Lanes `rejected` (a bit each) of `lanes` lanes drew a product whose low half lies below the
// bound: those at or above 2^32 mod bound stand, the others draw again from their own engines,
// as BoundedDraw does, until one stands.
inline void RedrawRejectedLanes(unsigned rejected, int lanes, std::uint32_t bound,
                                std::uint64_t* states, const std::uint64_t* increments,
                                std::uint64_t* products) {
  const std::uint32_t threshold = (0u - bound) % bound;
  for (int lane = 0; lane < lanes; ++lane) {
    if ((rejected >> lane & 1) == 0) continue;
    while (static_cast<std::uint32_t>(products[lane]) < threshold) {
      products[lane] = std::uint64_t{PcgOutput(states[lane])} * bound;
      states[lane] = states[lane] * kPcgMultiplier + increments[lane];
    }
  }
}

}  // namespace vantrel::kernel_detail
