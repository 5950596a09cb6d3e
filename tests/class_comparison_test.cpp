// The chi-square of two sets of class counts, on small tables whose statistics were worked out
// by hand and whose tails were found apart from this code (Python's mpmath, the regularised
// upper incomplete gamma function).

#include "reports/class_comparison.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

ClassCounts Sample(std::vector<double> counts) { return ClassCounts{std::move(counts), false}; }
ClassCounts Exact(std::vector<double> counts) { return ClassCounts{std::move(counts), true}; }

TEST(ClassComparison, MatchesWorkedCases) {
  const struct {
    const char* Why;
    ClassCounts First, Second;
    double ChiSquare;
    int Degrees;
    double P;
  } cases[] = {
      // Expected 25 in each class: (225 + 25 + 25 + 225) / 25.
      {"goodness of fit", Sample({10, 20, 30, 40}), Exact({0.25, 0.25, 0.25, 0.25}), 20, 3,
       0.000169742435552826},
      // Expected 1, 4, 45 and 50: the first two are pooled into 5 against 8 seen.
      {"small classes pooled", Exact({1, 4, 45, 50}), Sample({2, 6, 40, 52}), 2.43555555555556, 2,
       0.295886963465271},
      // The 2 x 2 table: N (ad - bc)^2 / (row and column sums multiplied).
      {"two samples", Sample({30, 70}), Sample({50, 50}), 25.0 / 3, 1, 0.00389241712277863},
      // Combined 1, 3, 104, 90 over 100 + 100: the first three pooled, 50 and 60 against 55.
      {"two samples pooled", Sample({0, 1, 49, 50}), Sample({1, 2, 57, 40}), 2.02020202020202, 1,
       0.155218489684684},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const ClassDifference d = CompareClasses(c.First, c.Second);
    ASSERT_TRUE(d.ChiSquare && d.PValue);
    EXPECT_NEAR(*d.ChiSquare, c.ChiSquare, 1e-12);
    EXPECT_EQ(d.DegreesOfFreedom, c.Degrees);
    EXPECT_NEAR(*d.PValue, c.P, c.P * 1e-9);
  }
}

TEST(ClassComparison, DecidesWithoutErrorWhereItCan) {
  // A deal where the exact side has none is impossible under the null, pooled or not.
  const ClassDifference impossible = CompareClasses(Sample({1, 99}), Exact({0, 1}));
  EXPECT_EQ(impossible.PValue, 0.0);
  EXPECT_FALSE(impossible.ChiSquare);
  EXPECT_EQ(CompareClasses(Exact({2, 6}), Exact({1, 3})).PValue, 1.0);
  EXPECT_EQ(CompareClasses(Exact({2, 6}), Exact({1, 4})).PValue, 0.0);
  // Too few deals to fill two classes: nothing to reject.
  const ClassDifference tiny = CompareClasses(Sample({1, 2}), Exact({1, 1}));
  EXPECT_EQ(tiny.DegreesOfFreedom, 0);
  EXPECT_EQ(tiny.PValue, 1.0);
  EXPECT_FALSE(CompareClasses(Sample({0, 0}), Exact({1, 1})).PValue);
}

}  // namespace
}  // namespace vantrel
