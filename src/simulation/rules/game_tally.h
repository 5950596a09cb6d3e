#pragma once
// The figures of a set of games: what every run, range and limit of the odds adds up. They add
// up in any order, so threads and slices each keep their own and join them at the end.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iosfwd>

#include "simulation/rules/game.h"

namespace vantrel {

// The most games the since-reset figures may hold. A game makes fewer than 2^10 passes (at most
// 52 with a hit, 12 strikes in a row at each of 48 stock sizes, and the last streak), so every sum
// of cycles or strikes stays below 2^60, and every count is exact as a double, as the interval of
// the win chance needs. 2^50 games are years of play on any machine.
inline constexpr std::int64_t kMaxGamesSinceReset = std::int64_t{1} << 50;

struct GameTally {
  std::int64_t Wins = 0;
  std::int64_t Losses = 0;
  std::int64_t Moral = 0;  // losses with fewer than 10 cards left
  std::int64_t WinCycles = 0;
  std::int64_t LossCycles = 0;
  std::int64_t StrikeSum = 0;  // over the wins
  std::int64_t MinStrikes = kNoWinMinStrikes;
  std::int64_t MaxStrikes = 0;
  StrikeDistribution Distribution{};

  bool operator==(const GameTally&) const = default;
};

// One game's end into the tally: won when no card is left. Counted both ways under masks, with
// no branch on which: whether a game is won is as good as random, and a mispredicted branch per
// game costs more than the masks.
inline void CountGame(GameTally& tally, std::int32_t cardsLeft, std::int64_t strikes,
                      std::int64_t cycles) {
  const bool won = cardsLeft == 0;
  assert(!won || (strikes >= 0 && strikes < kStrikeBuckets));
  const std::int64_t ifWon = -std::int64_t{won};
  tally.Wins += won;
  tally.Losses += !won;
  tally.Moral += !won & (cardsLeft < 10);
  tally.WinCycles += cycles & ifWon;
  tally.LossCycles += cycles & ~ifWon;
  tally.StrikeSum += strikes & ifWon;
  tally.MinStrikes = std::min(tally.MinStrikes, (strikes & ifWon) | (kNoWinMinStrikes & ~ifWon));
  tally.MaxStrikes = std::max(tally.MaxStrikes, strikes & ifWon);
  tally.Distribution[static_cast<std::size_t>(strikes & ifWon)] += won;  // a loss adds 0 to [0]
}

inline void CountGame(GameTally& tally, const GameResult& result) {
  CountGame(tally, result.CardsLeft, result.Strikes, result.Cycles);
}

// A tally without wins leaves the strike extremes alone. Throws std::overflow_error, leaving
// `into` part-added, when a sum would pass 2^63 - 1.
void AddTally(GameTally& into, const GameTally& from);

// For test failures: the counts, and the distribution's buckets that are not zero.
void PrintTo(const GameTally& tally, std::ostream* out);

}  // namespace vantrel
