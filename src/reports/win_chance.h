#pragma once
// The chance of winning estimated from a count of games, with its 95 % Wilson score interval.

#include <cstdint>

namespace vantrel {

struct WinChance {
  double Estimate = 0;  // wins / games
  double Low = 0;       // the 95 % interval
  double High = 0;
};

// Games must be at least 1.
WinChance EstimateWinChance(std::int64_t wins, std::int64_t games);

}  // namespace vantrel
