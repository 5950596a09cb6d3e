#include "reports/win_chance.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

WinChance EstimateWinChance(std::int64_t wins, std::int64_t games) {
  constexpr double z = 1.959963984540054;  // two-sided 95 % point of the normal distribution
  const double n = static_cast<double>(games);
  const double p = static_cast<double>(wins) / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
  return WinChance{p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace vantrel
