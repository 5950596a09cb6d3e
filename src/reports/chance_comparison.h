#pragma once
// Whether two measurements of the win chance under each limit differ by more than chance: for
// each limit a test that holds its level with a handful of wins as well as with millions, then
// Holm's step-down adjustment over the limits so that the family of tests errs at most at the
// level given; beside them one joint test of all limits at once.

#include <cstdint>
#include <optional>
#include <vector>

#include "reports/class_comparison.h"

namespace vantrel {

// The win chance as one document gives it: exact when every deal was counted (it then has no
// error), else a sample of `Independent` deals (fewer than the games when deals repeat).
struct MeasuredChance {
  std::int64_t Wins = 0;
  std::int64_t Games = 0;
  std::int64_t Independent = 0;
  bool Exact = false;
};

// Below this many expected wins (or losses) the normal approximation is not trusted and the
// p-value comes from the binomial distribution itself.
inline constexpr double kLeastExpectedForNormal = 200;

// How a limit's p-value was found.
enum class ChanceTest {
  None,                 // no games on a side: nothing to test
  BothExact,            // two exact chances: equal or not, for certain
  Score,                // a sample against an exact chance: z from the exact chance's own error
  ExactBinomial,        // the same with few expected wins or losses: the binomial tail
  Pooled,               // two samples: z from the pooled chance's error
  ConditionalBinomial,  // two samples with few wins (or losses) in all: A's share of them
};

struct ChanceDifference {
  double First = 0;  // wins / games of each; 0 without games
  double Second = 0;
  double Difference = 0;  // Second - First
  // The error of the difference under the null that both chances are equal: from the exact
  // chance against an exact side, else from the pooled chance; 0 for two exact ones.
  double StandardError = 0;
  std::optional<double> Z;  // Difference / StandardError, where that is finite
  // Two-sided. Two exact chances differ for certain (0) or not at all (1); none without games.
  std::optional<double> PValue;
  ChanceTest Test = ChanceTest::None;
  std::optional<double> HolmPValue;  // over the family's sampled limits
  bool Differ = false;               // HolmPValue (or an exact difference) within the level
};

// The null: both measure one chance. Counts of a sample with repeated deals are scaled down to
// its distinct ones.
ChanceDifference CompareChances(const MeasuredChance& first, const MeasuredChance& second);

// The two-sided p-value of x successes in n trials of chance p: twice the smaller tail, at
// most 1 (never below the level it names, as the doubled tail is conservative).
double BinomialTwoSided(double x, double n, double p);

// Holm's step-down adjustment (Holm, "A simple sequentially rejective multiple test procedure",
// 1979): the i-th smallest of m p-values becomes the largest of min(1, (m - j + 1) p(j)) over
// j <= i. Returned in the order given; rejecting where the adjusted value is at most alpha keeps
// the chance of any false rejection at most alpha.
std::vector<double> HolmAdjusted(const std::vector<double>& pValues);

inline constexpr double kFamilyWiseLevel = 0.05;

// The chances of each limit compared pairwise, first[i] with second[i] (the same count of each),
// and adjusted as one family. Limits whose test has no error (both exact) or nothing to judge
// (no games) stay out of the adjustment.
std::vector<ChanceDifference> CompareFamily(const std::vector<MeasuredChance>& first,
                                            const std::vector<MeasuredChance>& second,
                                            double familyWiseLevel = kFamilyWiseLevel);

// The nested wins of one side as one multinomial: [0] won under limit 1, [L - 1] first won under
// limit L, [13] not won under the last limit; scaled to the distinct deals of a sample.
ClassCounts WinClasses(const std::vector<MeasuredChance>& limits);

}  // namespace vantrel
