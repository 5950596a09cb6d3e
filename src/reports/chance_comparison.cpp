/*
 * Tests whether two measured win chances differ, and prepares the counts for the joint test over
 * all limits. CompareChances picks the test by which sides are exact and by how many wins or
 * losses are expected. CompareFamily runs it for each pair, passes the p-values of the sampled
 * pairs through HolmAdjusted and decides Differ from the result. WinClasses works separately,
 * turning cumulative wins into separate classes. No state is kept between calls.
 */
#include "reports/chance_comparison.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cassert>
#include <cmath>
#include <numeric>

namespace vantrel {

namespace {

// wins / games of both equal, compared without rounding: counts are below 2^51, so the cross
// products need more than 64 bits.
bool SameFraction(const MeasuredChance& a, const MeasuredChance& b) {
  __extension__ using Wide = __int128;
  return static_cast<Wide>(a.Wins) * b.Games == static_cast<Wide>(b.Wins) * a.Games;
}

// The wins among a sample's distinct deals: the same share of them as of all its games.
double IndependentWins(const MeasuredChance& m) {
  // Without repeated deals the count is used unscaled. Otherwise 30 wins in 1000 games with 500
  // distinct deals count as 15, rounded because the binomial tails count whole wins.
  if (m.Independent == m.Games) return static_cast<double>(m.Wins);
  return std::round(static_cast<double>(m.Wins) / static_cast<double>(m.Games) *
                    static_cast<double>(m.Independent));
}

// The chance that a standard normal value lies at least |z| from 0, on either side: z = 1.96 gives
// about 0.05.
double NormalTwoSided(double z) { return std::erfc(std::abs(z) / std::sqrt(2.0)); }

void SampleAgainstExact(const MeasuredChance& sample, double exact, ChanceDifference& d) {
  const double n = static_cast<double>(sample.Independent);
  const double x = IndependentWins(sample);
  d.StandardError = std::sqrt(exact * (1 - exact) / n);
  // An exact chance of 0 or 1 makes the standard error 0, but its expected count is then 0 too, so
  // it takes the binomial branch and the division below never meets it.
  if (std::min(n * exact, n * (1 - exact)) < kLeastExpectedForNormal) {
    d.Test = ChanceTest::ExactBinomial;
    d.PValue = BinomialTwoSided(x, n, exact);
  } else {
    d.Test = ChanceTest::Score;
    d.PValue = NormalTwoSided((x / n - exact) / d.StandardError);
  }
}

void SampleAgainstSample(const MeasuredChance& a, const MeasuredChance& b, ChanceDifference& d) {
  const double na = static_cast<double>(a.Independent), nb = static_cast<double>(b.Independent);
  const double xa = IndependentWins(a), xb = IndependentWins(b);
  const double pooled = (xa + xb) / (na + nb);
  d.StandardError = std::sqrt(pooled * (1 - pooled) * (1 / na + 1 / nb));
  // Given the wins of both (or the losses, whichever are fewer), A's share of them is binomial
  // with A's share of the deals; it is the hypergeometric's limit and a little wider, so the
  // test stays within its level. It is needed wherever the smaller side expects few: a sample
  // of 10^6 games beside the 2^32 deals of the legacy table expects 6 wins under the limit 1,
  // however many the table holds.
  const double wins = xa + xb, losses = na + nb - wins;
  // The smaller sample decides, as it expects the fewest. A pooled chance of 0 or 1 also lands
  // here, which keeps a zero standard error out of the division below.
  if (std::min(na, nb) * std::min(pooled, 1 - pooled) < kLeastExpectedForNormal) {
    d.Test = ChanceTest::ConditionalBinomial;
    // With 3 wins of 1000 against 9 of 1000, this asks how unusual 3 of 12 is at chance 0.5: the
    // lower tail is 299/4096, so the p-value is about 0.146.
    d.PValue =
        BinomialTwoSided(wins <= losses ? xa : na - xa, std::min(wins, losses), na / (na + nb));
  } else {
    d.Test = ChanceTest::Pooled;
    // 300 of 1000 against 340 of 1000 pools to 0.32 with an error of about 0.0209, so z is about
    // 1.92 and the p-value about 0.055.
    d.PValue = NormalTwoSided((xb / nb - xa / na) / d.StandardError);
  }
}

}  // namespace

double BinomialTwoSided(double x, double n, double p) {
  if (n <= 0) return 1;
  if (p <= 0) return x <= 0 ? 1 : 0;
  if (p >= 1) return x >= n ? 1 : 0;
  const boost::math::binomial_distribution<double> b(n, p);
  const double below = boost::math::cdf(b, x);
  // Both tails include x itself, so this one starts from x - 1. For x = 0 it is the whole
  // distribution, and x - 1 would be outside the range Boost accepts.
  const double above = x <= 0 ? 1 : boost::math::cdf(boost::math::complement(b, x - 1));
  // The shared x can push the doubled tail above 1: for x = 1, n = 2, p = 0.5 both tails are 0.75.
  return std::min(1.0, 2 * std::min(below, above));
}

ChanceDifference CompareChances(const MeasuredChance& first, const MeasuredChance& second) {
  ChanceDifference d;
  if (first.Games <= 0 || second.Games <= 0) return d;
  d.First = static_cast<double>(first.Wins) / static_cast<double>(first.Games);
  d.Second = static_cast<double>(second.Wins) / static_cast<double>(second.Games);
  d.Difference = d.Second - d.First;
  if (first.Exact && second.Exact) {
    d.Test = ChanceTest::BothExact;
    d.PValue = SameFraction(first, second) ? 1 : 0;
  } else if (first.Exact) {
    SampleAgainstExact(second, d.First, d);
  } else if (second.Exact) {
    SampleAgainstExact(first, d.Second, d);
  } else {
    SampleAgainstSample(first, second, d);
  }
  // Two exact chances leave the error at 0, and Z then stays empty.
  if (d.StandardError > 0) d.Z = d.Difference / d.StandardError;
  return d;
}

// Works through an index order, so results return to their input places. For 0.04, 0.01, 0.03 the
// scaled values in rising order are 0.03, 0.06, 0.04, and the result is 0.06, 0.03, 0.06.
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
    // The running maximum keeps a larger p-value from being rejected while a smaller one is not,
    // as the bare 0.04 above would be at level 0.05.
    running = std::max(running, scaled);
    adjusted[order[rank]] = running;
  }
  return adjusted;
}

std::vector<ChanceDifference> CompareFamily(const std::vector<MeasuredChance>& first,
                                            const std::vector<MeasuredChance>& second,
                                            double familyWiseLevel) {
  // The loop indexes second by first's positions, so both must have the same length.
  assert(first.size() == second.size());
  std::vector<ChanceDifference> family;
  std::vector<double> pValues;
  const auto sampled = [](const ChanceDifference& d) {
    return d.Test != ChanceTest::None && d.Test != ChanceTest::BothExact;
  };
  for (std::size_t i = 0; i < first.size(); ++i) {
    family.push_back(CompareChances(first[i], second[i]));
    if (sampled(family.back())) pValues.push_back(*family.back().PValue);
  }
  const std::vector<double> adjusted = HolmAdjusted(pValues);
  // The adjusted values hold sampled pairs only, in family order. This index stays in step because
  // both loops use the same predicate.
  std::size_t next = 0;
  for (ChanceDifference& d : family) {
    if (d.Test == ChanceTest::BothExact) d.Differ = *d.PValue == 0;
    if (!sampled(d)) continue;
    d.HolmPValue = adjusted[next++];
    d.Differ = *d.HolmPValue <= familyWiseLevel;
  }
  return family;
}

// Expects the limits in rising order with cumulative wins over the same games. Wins of 10, 25 and
// 40 in 100 distinct games become 10, 15, 15 and 60 lost.
ClassCounts WinClasses(const std::vector<MeasuredChance>& limits) {
  ClassCounts classes;
  if (limits.empty()) return classes;
  const MeasuredChance& last = limits.back();
  classes.Exact = last.Exact;
  // One factor for every class makes the counts add up to the last limit's distinct deals. They
  // may be fractional.
  const double scale =
      last.Games > 0 ? static_cast<double>(last.Independent) / static_cast<double>(last.Games) : 0;
  std::int64_t below = 0;
  for (const MeasuredChance& m : limits) {
    classes.Counts.push_back(static_cast<double>(m.Wins - below) * scale);
    below = m.Wins;
  }
  classes.Counts.push_back(static_cast<double>(last.Games - below) * scale);
  return classes;
}

}  // namespace vantrel
