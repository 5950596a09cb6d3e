/*
 * Computes the Wilson interval from a count of games. When deals repeat, the interval is computed
 * from the distinct deals instead, while the estimate stays the share of all games.
 */
#include "reports/win_chance.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "simulation/rules/game_deal.h"

namespace vantrel {

WinChance EstimateWinChance(std::int64_t wins, std::int64_t games) {
  assert(games >= 1 && wins >= 0 && wins <= games);
  constexpr double z = 1.959963984540054;  // two-sided 95 % point of the normal distribution
  const double n = static_cast<double>(games);
  const double p = static_cast<double>(wins) / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
  // The clamps catch rounding just outside 0..1. For 0 wins in 10, centre and half are both about
  // 0.139, giving 0 to 0.278.
  return WinChance{p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

bool DealsRepeat(DeckKind kind, std::int64_t games) { return DistinctDeals(kind, games) < games; }

WinChance EstimateWinChanceOverDistinctDeals(DeckKind kind, std::int64_t wins, std::int64_t games) {
  const std::int64_t distinct = DistinctDeals(kind, games);
  if (distinct == games) return EstimateWinChance(wins, games);
  const double share = static_cast<double>(wins) / static_cast<double>(games);
  // A share of 0.3 over 64 distinct deals is 19.2, taken as 19 wins.
  const auto distinctWins =
      static_cast<std::int64_t>(std::llround(share * static_cast<double>(distinct)));
  WinChance chance = EstimateWinChance(distinctWins, distinct);
  // Puts back the unrounded share: 0.3, not 19 / 64.
  chance.Estimate = share;
  return chance;
}

}  // namespace vantrel
