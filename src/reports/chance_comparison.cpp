/*
 * Tests whether measured chances of winning differ between two sets of results. CompareChances
 * handles one pair with a normal approximation and gives a p-value where one can be had.
 * CompareFamily runs it over pairs matched by index, corrects the p-values together through
 * HolmAdjusted and marks the pairs that differ at the given level.
 */
#include "reports/chance_comparison.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace vantrel {

namespace {

// The variance of one side's estimate: none for an exact chance.
double EstimateVariance(const MeasuredChance& m, double chance) {
  if (m.Exact) return 0;
  // Divides by Independent and not by Games: a chance of 0.5 over 100 independent games has a
  // variance of 0.0025.
  return chance * (1 - chance) / static_cast<double>(m.Independent);
}

// wins / games of both equal, compared without rounding: counts are below 2^51, so the cross
// products need more than 64 bits.
bool SameFraction(const MeasuredChance& a, const MeasuredChance& b) {
  __extension__ using Wide = __int128;
  return static_cast<Wide>(a.Wins) * b.Games == static_cast<Wide>(b.Wins) * a.Games;
}

}  // namespace

ChanceDifference CompareChances(const MeasuredChance& first, const MeasuredChance& second) {
  ChanceDifference d;
  if (first.Games <= 0 || second.Games <= 0) return d;
  d.First = static_cast<double>(first.Wins) / static_cast<double>(first.Games);
  d.Second = static_cast<double>(second.Wins) / static_cast<double>(second.Games);
  d.Difference = d.Second - d.First;
  d.StandardError =
      std::sqrt(EstimateVariance(first, d.First) + EstimateVariance(second, d.Second));
  // The error is 0 when both sides are exact or sit at 0 or 1, and Z cannot be computed. Equal
  // fractions such as 0 of 10 and 0 of 20 get a p-value of 1, unequal exact ones 0; an unequal
  // pair with a sampled side gets none.
  if (d.StandardError > 0) {
    d.Z = d.Difference / d.StandardError;
    // Two-sided: a Z of 1.96 or -1.96 gives about 0.05.
    d.PValue = std::erfc(std::abs(*d.Z) / std::sqrt(2.0));
  } else if (SameFraction(first, second)) {
    d.Z = 0;
    d.PValue = 1;
  } else if (first.Exact && second.Exact) {
    d.PValue = 0;
  }
  return d;
}

std::vector<double> HolmAdjusted(const std::vector<double>& pValues) {
  const std::size_t m = pValues.size();
  std::vector<std::size_t> order(m);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&pValues](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
  std::vector<double> adjusted(m);
  double running = 0;
  for (std::size_t rank = 0; rank < m; ++rank) {
    const double scaled = std::min(1.0, static_cast<double>(m - rank) * pValues[order[rank]]);
    // Keeps the adjusted values from falling as the raw ones rise. For 0.01, 0.015 and 0.02 the
    // scaled values are 0.03, 0.03 and 0.02, and the last is raised to 0.03.
    running = std::max(running, scaled);
    adjusted[order[rank]] = running;
  }
  return adjusted;
}

std::vector<ChanceDifference> CompareFamily(const std::vector<MeasuredChance>& first,
                                            const std::vector<MeasuredChance>& second,
                                            double familyWiseLevel) {
  assert(first.size() == second.size());
  std::vector<ChanceDifference> family;
  std::vector<double> pValues;
  for (std::size_t i = 0; i < first.size(); ++i) {
    family.push_back(CompareChances(first[i], second[i]));
    if (family.back().PValue) pValues.push_back(*family.back().PValue);
  }
  const std::vector<double> adjusted = HolmAdjusted(pValues);
  // Steps only past pairs with a p-value, the same ones that were collected above, so each
  // adjusted value returns to its own pair.
  std::size_t next = 0;
  for (ChanceDifference& d : family) {
    if (!d.PValue) continue;
    d.HolmPValue = adjusted[next++];
    d.Differ = *d.HolmPValue <= familyWiseLevel;
  }
  return family;
}

}  // namespace vantrel
