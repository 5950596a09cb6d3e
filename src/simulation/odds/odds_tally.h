#pragma once
// The figures of a stretch of deals under every strike limit at once.

#include <algorithm>
#include <array>
#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/game_range.h"

namespace vantrel {

struct OddsTally {
  std::array<GameTally, kMaxStrikeLimit> Limits{};  // [L - 1] for limit L

  friend bool operator==(const OddsTally&, const OddsTally&) = default;
};

void AddOddsTally(OddsTally& into, const OddsTally& from);

// Games counted once for all the limits they share. A game whose longest streak is s is lost at
// its cut under the limits 1..s and ends as its limit-13 game under s+1..13; that end goes once
// into FinalAbove[s], and the figures of limit L are its own cuts plus FinalAbove[0..L-1].
// The cuts add up as words of three fields (losses, losses under 10 cards, cycles) for at most
// kCutGames games at a time, with no branch on the streak: a mask keeps the limits it reached.
inline constexpr std::int64_t kCutGames = 1 << 14;  // losses < 2^16, cycles < 2^14 x 2^10

struct AllLimitsCounts {
  std::array<GameTally, kMaxStrikeLimit + 1> FinalAbove{};
  std::array<GameTally, kMaxStrikeLimit + 1> CutLosses{};  // [L]: losses cut at limit L
  alignas(32) std::array<std::uint64_t, 16> CutWords{};    // [L] as above, since the last flush
};

constexpr std::uint64_t CutWord(PackedEnd end) {
  return 1 | static_cast<std::uint64_t>(EndCardsLeft(end) < 10) << 16 |
         static_cast<std::uint64_t>(EndCycles(end)) << 32;
}

inline void CountAllLimits(AllLimitsCounts& counts, const AllLimitsGame& game) {
  const std::int64_t longest = game.LongestStreak;
  for (std::int64_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const std::uint64_t keep = limit <= longest ? ~std::uint64_t{0} : 0;
    counts.CutWords[limit] += CutWord(game.Cut[limit]) & keep;
  }
  GameTally& final = counts.FinalAbove[static_cast<std::size_t>(longest)];
  CountGame(final, EndCardsLeft(game.Final), EndStrikes(game.Final), EndCycles(game.Final));
}

// Moves the cut words into CutLosses; due after every kCutGames games.
void FlushCutWords(AllLimitsCounts& counts);

// Adds the counts to the figures of each limit.
void AddAllLimitsCounts(OddsTally& into, const AllLimitsCounts& counts);

}  // namespace vantrel
