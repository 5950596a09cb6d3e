#pragma once
// Whether two sets of counts over the same classes (the deals by first-pass hits, or by the
// first limit under which they are won) come from one distribution: Pearson's chi-square, with
// neighbouring classes pooled until every expected count is large enough for its tail to hold.

#include <optional>
#include <vector>

namespace vantrel {

// One side's counts by class. An exact side is a distribution known without error (its counts
// are taken as weights: a table of every deal, or chances adding up to 1); a sample is counts
// of independent deals. Counts may be fractional where a sample's repeated deals are scaled
// down to its distinct ones.
struct ClassCounts {
  std::vector<double> Counts;
  bool Exact = false;
};

// Pooling stops once each pooled class expects at least this many deals (Cochran's rule for
// the chi-square's tail).
inline constexpr double kLeastExpectedPerClass = 5;

struct ClassDifference {
  // None when the counts cannot arise under the null (a sample's deal in a class the exact side
  // rules out), or when both sides are exact.
  std::optional<double> ChiSquare;
  int DegreesOfFreedom = 0;  // pooled classes - 1
  // The upper tail of the chi-square; two exact sides give 1 when their distributions are equal
  // and 0 when they are not. None where no side has a deal.
  std::optional<double> PValue;
};

// Sample against exact: the goodness of fit of the sample to the exact distribution. Two
// samples: the homogeneity test of the 2 x K table, the expected counts from the pooled rows.
// The classes of both must match in number.
ClassDifference CompareClasses(const ClassCounts& first, const ClassCounts& second);

}  // namespace vantrel
