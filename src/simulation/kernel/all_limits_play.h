#pragma once
// Every strike limit from one play. A strike with a multiple of 13 cards left ends the game
// under every limit, and otherwise the streak of strikes grows one at a time; so under limit L
// the game is the limit-13 game cut at the end of the first pass where the streak reaches L.
// One play at 13 notes the cards left, strikes and cycles at each of those passes.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "simulation/kernel/kernel_isa.h"
#include "simulation/rules/game.h"

namespace vantrel {

inline constexpr std::int32_t kMaxStrikeLimit = kRanks;  // a higher limit wins the same games

// A game's end as one word: cards left, strikes and cycles (each below 2^10, see
// kMaxGamesSinceReset) in fields of their own.
using PackedEnd = std::uint64_t;

static_assert(kDeckSize < (1 << 16), "cards left fit their 16 bits");
constexpr PackedEnd PackEnd(std::int64_t cardsLeft, std::int64_t strikes, std::int64_t cycles) {
  return static_cast<PackedEnd>(cardsLeft) | static_cast<PackedEnd>(strikes) << 16 |
         static_cast<PackedEnd>(cycles) << 40;
}
constexpr std::int32_t EndCardsLeft(PackedEnd end) {
  return static_cast<std::int32_t>(end & 0xFFFF);
}
constexpr std::int64_t EndStrikes(PackedEnd end) {
  return static_cast<std::int64_t>((end >> 16) & 0xFFFFFF);
}
constexpr std::int32_t EndCycles(PackedEnd end) { return static_cast<std::int32_t>(end >> 40); }

struct AllLimitsGame {
  // The longest streak of strikes, 0..13. Under every limit L up to it the game is lost at
  // Cut[L]; under every limit above it the game ends as the limit-13 game, at Final.
  std::int32_t LongestStreak = 0;
  std::array<PackedEnd, kMaxStrikeLimit + 1> Cut{};  // Cut[0] is scratch
  PackedEnd Final = 0;
};

// The result under `limit` (1..13).
inline GameResult ResultUnderLimit(const AllLimitsGame& game, std::int32_t limit) {
  assert(limit >= 1 && limit <= kMaxStrikeLimit);
  const PackedEnd end = limit <= game.LongestStreak ? game.Cut[limit] : game.Final;
  return GameResult{EndCardsLeft(end) == 0, EndCardsLeft(end), EndStrikes(end), EndCycles(end)};
}

// A dealt deck played once under every limit by a whole-pass kernel (CardByCard falls back to
// the portable one); an `isa` this machine cannot run is refused (RequireKernelIsa). For tests
// and benchmarks; ranges of deals use PlayAllLimitsRange.
AllLimitsGame PlayAllLimitsOf(const Deck& deck, KernelIsa isa);

}  // namespace vantrel
