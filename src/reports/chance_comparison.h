#pragma once
// Whether two measurements of the win chance under each limit differ by more than chance: for
// each limit the normal test of the difference of two proportions, then Holm's step-down
// adjustment over the limits so that the family of tests errs at most at the level given.

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// The win chance as one document gives it: exact when every deal was counted (it then has no
// error), else a sample of `Independent` deals (fewer than the games when deals repeat).
struct MeasuredChance {
  std::int64_t Wins = 0;
  std::int64_t Games = 0;
  std::int64_t Independent = 0;
  bool Exact = false;
};

struct ChanceDifference {
  double First = 0;  // wins / games of each; 0 without games
  double Second = 0;
  double Difference = 0;     // Second - First
  double StandardError = 0;  // sqrt(p1 (1 - p1) / n1 + p2 (1 - p2) / n2), no term for an exact one
  // None when the standard error is 0 and the chances differ: z is infinite.
  std::optional<double> Z;
  // Two-sided, from the normal distribution. None where the test cannot judge: a side without
  // games, or a sample of no wins (or no losses) whose zero spread says nothing. Two exact
  // chances differ for certain (0) or not at all (1).
  std::optional<double> PValue;
  std::optional<double> HolmPValue;  // over the family's chances that have a p-value
  bool Differ = false;               // HolmPValue at most the family-wise level
};

ChanceDifference CompareChances(const MeasuredChance& first, const MeasuredChance& second);

// Holm's step-down adjustment (Holm, "A simple sequentially rejective multiple test procedure",
// 1979): the i-th smallest of m p-values becomes the largest of min(1, (m - j + 1) p(j)) over
// j <= i. Returned in the order given; rejecting where the adjusted value is at most alpha keeps
// the chance of any false rejection at most alpha.
std::vector<double> HolmAdjusted(const std::vector<double>& pValues);

inline constexpr double kFamilyWiseLevel = 0.05;

// The chances of each limit compared pairwise, first[i] with second[i] (the same count of each),
// and adjusted as one family.
std::vector<ChanceDifference> CompareFamily(const std::vector<MeasuredChance>& first,
                                            const std::vector<MeasuredChance>& second,
                                            double familyWiseLevel = kFamilyWiseLevel);

}  // namespace vantrel
