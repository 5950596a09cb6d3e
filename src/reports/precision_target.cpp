#include "reports/precision_target.h"

#include <algorithm>
#include <cmath>

#include "reports/win_chance.h"

namespace vantrel {

double WilsonHalfWidth(double p, double n) {
  constexpr double z = 1.959963984540054;  // as EstimateWinChance's
  return z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
}

double PlanningChance(std::int64_t wins, std::int64_t games) {
  const WinChance pilot = EstimateWinChance(wins, games);
  return std::clamp(0.5, pilot.Low, pilot.High);
}

std::int64_t GamesForHalfWidth(double p, double halfWidth, std::int64_t most) {
  if (WilsonHalfWidth(p, static_cast<double>(most)) > halfWidth) return 0;
  // The half-width falls as the games grow: the first count that meets the target, by halving.
  std::int64_t low = 1, high = most;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (WilsonHalfWidth(p, static_cast<double>(middle)) <= halfWidth)
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace vantrel
