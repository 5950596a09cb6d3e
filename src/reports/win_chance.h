#pragma once
// The chance of winning estimated from a count of games, with its 95 % Wilson score interval.

#include <cstdint>

#include "simulation/rules/fair_deck.h"

namespace vantrel {

struct WinChance {
  double Estimate = 0;  // wins / games
  double Low = 0;       // the 95 % interval
  double High = 0;
};

// Games must be at least 1.
WinChance EstimateWinChance(std::int64_t wins, std::int64_t games);

// Whether `games` games since a reset have dealt some deals more than once (runs in a row carry
// the seed on, so legacy deals go round the same cycle of 2^30; DistinctDeals counts them).
bool DealsRepeat(DeckKind kind, std::int64_t games);

// The win chance of games since a reset, its interval over the distinct deals alone: once the
// deals repeat, more games add no knowledge. Their wins are taken as the same share of them as
// of all games, which is exact when the games go round the cycle a whole number of times.
WinChance EstimateWinChanceOverDistinctDeals(DeckKind kind, std::int64_t wins, std::int64_t games);

}  // namespace vantrel
