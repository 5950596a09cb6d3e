#pragma once
// Every strike limit from one play. A strike with a multiple of 13 cards left ends the game
// under every limit, and otherwise the streak of strikes grows one at a time; so under limit L
// the game is the limit-13 game cut at the end of the first pass where the streak reaches L.
// One play at 13 notes the game's word (cards left, strikes and cycles) at each of those passes.

#include <array>
#include <cassert>
#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/rules/game.h"

namespace vantrel {

// A game's end as one word: its word at that pass (block_play.h).
using PackedEnd = kernel_detail::GameWord;

constexpr std::int32_t EndCardsLeft(PackedEnd end) { return kernel_detail::WordCards(end); }
constexpr std::int64_t EndStrikes(PackedEnd end) { return kernel_detail::WordStrikes(end); }
constexpr std::int32_t EndCycles(PackedEnd end) { return kernel_detail::WordCycles(end); }

struct AllLimitsGame {
  // The longest streak of strikes, 0..13. Under every limit L up to it the game is lost at
  // Cut[L]; under every limit above it the game ends as the limit-13 game, at Final.
  std::int32_t LongestStreak = 0;
  // Cut[0] is scratch, and Cut[14..15] are never reached (kNoCut): whole vectors for the counting.
  std::array<PackedEnd, 16> Cut{};
  PackedEnd Final = 0;
};

// The result under `limit` (1..13).
inline GameResult ResultUnderLimit(const AllLimitsGame& game, std::int32_t limit) {
  assert(limit >= 1 && limit <= kMaxStrikeLimit);
  const PackedEnd end = limit <= game.LongestStreak ? game.Cut[limit] : game.Final;
  return GameResult{EndCardsLeft(end) == 0, EndCardsLeft(end), EndStrikes(end), EndCycles(end)};
}

namespace kernel_detail {

inline constexpr GameWord kAllLimitsOver = OverAtLimit(kMaxStrikeLimit);

template <>
struct BlockOutcomes<WithCuts> {
  AllLimitsGame* Games;
  void Keep(int game, const LiveGame& live, const GameCuts& cuts) const {
    AllLimitsGame& kept = Games[game];
    kept.Final = live.Word;
    std::int32_t longest = 0;
    for (int streak = 0; streak < 16; ++streak) {
      kept.Cut[streak] = cuts[streak];
      longest += (streak != 0) & (cuts[streak] != kNoCut);
    }
    kept.LongestStreak = longest;
  }
};

}  // namespace kernel_detail

}  // namespace vantrel
