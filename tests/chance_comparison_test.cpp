// The test of two win chances: each method on small counts with p-values worked out apart from
// the code, the cases decided without error, Holm's adjustment and the classes of the joint test.

#include "reports/chance_comparison.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

MeasuredChance Exact(std::int64_t wins, std::int64_t games) {
  return MeasuredChance{.Wins = wins, .Games = games, .Independent = games, .Exact = true};
}

MeasuredChance Sample(std::int64_t wins, std::int64_t games) {
  return MeasuredChance{.Wins = wins, .Games = games, .Independent = games, .Exact = false};
}

// The p-values were worked out apart from this code, at 30 digits (Python's mpmath): the normal
// tails as erfc(|z| / sqrt 2), the binomial ones as twice the smaller tail summed term by term.
TEST(ChanceComparison, MatchesWorkedCases) {
  MeasuredChance repeating = Sample(20000, 40000);
  repeating.Independent = 10000;
  const struct {
    const char* Why;
    MeasuredChance First, Second;
    ChanceTest Test;
    double Se, Z, P;
  } cases[] = {
      // SE sqrt(0.25 x 0.75 / 10000) from the exact chance; 0.265 - 0.25 = 0.015.
      {"score", Exact(2500, 10000), Sample(2650, 10000), ChanceTest::Score, 0.00433012701892219,
       3.46410161513775, 0.000532005505139250},
      // One win expected in 1000 games, five seen: 2 P(X >= 5 | 1000, 0.001).
      {"few expected wins", Exact(1, 1000), Sample(5, 1000), ChanceTest::ExactBinomial,
       0.000999499874937461, 4.00200150125109, 0.00727375605904358},
      // One loss expected, none seen: 2 x 0.999^1000.
      {"few expected losses", Exact(999, 1000), Sample(1000, 1000), ChanceTest::ExactBinomial,
       0.000999499874937461, 1.00050037531277, 0.735390849541928},
      // Ten wins expected and none seen is strong evidence, not a sample to drop: 2 x 0.99^1000.
      {"a sample without wins", Exact(1, 100), Sample(0, 1000), ChanceTest::ExactBinomial,
       0.00314642654451045, -3.17820863081864, 8.63424948213165e-5},
      // The sample first: the same test from the other side.
      {"sample then exact", Sample(2650, 10000), Exact(2500, 10000), ChanceTest::Score,
       0.00433012701892219, -3.46410161513775, 0.000532005505139250},
      // Pooled 4420 / 9800.
      {"two samples", Sample(2500, 5000), Sample(1920, 4800), ChanceTest::Pooled,
       0.0100550356288080, -9.94526560537455, 2.64467572740462e-23},
      // Eight wins in all, none of them A's, with half the deals each: 2 x 0.5^8.
      {"two samples, few wins", Sample(0, 10000), Sample(8, 10000), ChanceTest::ConditionalBinomial,
       0.000282786138274138, 2.82899297993336, 0.0078125},
      // One game won beside a third of 3,000,000 won: of the 1000001 wins A holds one, where
      // its share of the deals is 1 / 3000001; 2 P(X >= 1).
      {"one game", Sample(1, 1), Sample(1000000, 3000000), ChanceTest::ConditionalBinomial,
       0.471404677925793, -1.41421309096897, 0.566937776925255},
      // 40000 games of which 10000 distinct: n is 10000.
      {"repeated deals", Exact(4900, 10000), repeating, ChanceTest::Score, 0.00499899989997999,
       2.00040012004001, 0.0454570754450174},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const ChanceDifference d = CompareChances(c.First, c.Second);
    EXPECT_EQ(d.Test, c.Test);
    EXPECT_DOUBLE_EQ(d.Difference, d.Second - d.First);
    EXPECT_NEAR(d.StandardError, c.Se, c.Se * 1e-7);
    ASSERT_TRUE(d.Z && d.PValue);
    EXPECT_NEAR(*d.Z, c.Z, std::abs(c.Z) * 1e-6);
    EXPECT_NEAR(*d.PValue, c.P, c.P * 1e-6);
  }
}

TEST(ChanceComparison, EdgesOfTheCounts) {
  const struct {
    const char* Why;
    MeasuredChance First, Second;
    ChanceTest Test;
    std::optional<double> P;
  } cases[] = {
      // No win in 10^4 games beside 616 in 10^8 is no evidence at all: twice (1 - q)^616 with
      // q = 10^4 / (10^4 + 10^8) is above 1.
      {"no wins beside many", Sample(0, 10000), Sample(616, 100000000),
       ChanceTest::ConditionalBinomial, 1.0},
      {"two exact, equal fractions", Exact(1, 4), Exact(2, 8), ChanceTest::BothExact, 1.0},
      {"two exact, different", Exact(1, 4), Exact(1, 5), ChanceTest::BothExact, 0.0},
      {"an exact chance of 0 and no wins", Exact(0, 100), Sample(0, 1000),
       ChanceTest::ExactBinomial, 1.0},
      {"an exact chance of 0 and a win", Exact(0, 100), Sample(1, 1000), ChanceTest::ExactBinomial,
       0.0},
      {"two samples without wins", Sample(0, 10), Sample(0, 1000), ChanceTest::ConditionalBinomial,
       1.0},
      {"no games", Sample(0, 0), Exact(1, 2), ChanceTest::None, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const ChanceDifference d = CompareChances(c.First, c.Second);
    EXPECT_EQ(d.Test, c.Test);
    EXPECT_EQ(d.PValue, c.P);
  }
  // Fractions of counts near 2^50 that a double cannot tell apart are still told apart.
  const std::int64_t big = std::int64_t{1} << 50;
  EXPECT_EQ(CompareChances(Exact(big - 1, big), Exact(big - 2, big - 1)).PValue, 0.0);
}

TEST(ChanceComparison, HolmStepsDownAndStaysMonotone) {
  const struct {
    const char* Why;
    std::vector<double> P, Adjusted;
  } cases[] = {
      // Sorted: 0.005 x 4 = 0.02, 0.01 x 3 = 0.03, 0.03 x 2 = 0.06, 0.04 x 1 = 0.04, which the
      // step before raises to 0.06.
      {"step-down", {0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
      {"capped at 1", {0.6, 0.5}, {1, 1}},
      {"ties", {0.02, 0.02, 0.2}, {0.06, 0.06, 0.2}},
      {"one", {0.3}, {0.3}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const std::vector<double> adjusted = HolmAdjusted(c.P);
    ASSERT_EQ(adjusted.size(), c.Adjusted.size());
    for (std::size_t i = 0; i < adjusted.size(); ++i) EXPECT_DOUBLE_EQ(adjusted[i], c.Adjusted[i]);
  }
  // Never below the raw value, and in the raw values' order.
  std::vector<double> p;
  for (int i = 0; i < 13; ++i) p.push_back(((i * 7919) % 13 + 1) * ((i % 3) ? 0.004 : 0.0001));
  const std::vector<double> adjusted = HolmAdjusted(p);
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_GE(adjusted[i], p[i]);
    EXPECT_LE(adjusted[i], 1);
    for (std::size_t j = 0; j < p.size(); ++j) {
      if (p[i] <= p[j]) {
        EXPECT_LE(adjusted[i], adjusted[j]) << i << " " << j;
      }
    }
  }
}

TEST(ChanceComparison, FamilyAdjustsOverTheSampledOnes) {
  // p 0.000532 (score), 0.0454571 (score) and, for two equal exact chances, 1 without error:
  // the exact pair stays out of the family, so m is 2: 0.001064 and 0.0454571, both within
  // 5 %. Counted as a third test it would lift the first to 3 x 0.000532.
  const std::vector<ChanceDifference> family =
      CompareFamily({Exact(2500, 10000), Exact(1, 4), Exact(4900, 10000)},
                    {Sample(2650, 10000), Exact(1, 4), Sample(5000, 10000)});
  ASSERT_EQ(family.size(), 3u);
  ASSERT_TRUE(family[0].HolmPValue && family[2].HolmPValue);
  EXPECT_NEAR(*family[0].HolmPValue, 2 * 0.000532005505139250, 1e-12);
  EXPECT_NEAR(*family[2].HolmPValue, 0.0454570754450174, 1e-12);
  EXPECT_FALSE(family[1].HolmPValue);
  EXPECT_TRUE(family[0].Differ);
  EXPECT_FALSE(family[1].Differ);
  EXPECT_TRUE(family[2].Differ);
  // At 1 % only the first differs.
  const std::vector<ChanceDifference> strict = CompareFamily(
      {Exact(2500, 10000), Exact(4900, 10000)}, {Sample(2650, 10000), Sample(5000, 10000)}, 0.01);
  EXPECT_TRUE(strict[0].Differ);
  EXPECT_FALSE(strict[1].Differ);
}

TEST(ChanceComparison, WinClassesAreTheNestedWinsTakenApart) {
  // Wins 1, 3 and 6 of 10 under the limits 1 to 3: classes 1, 2, 3 and 4 not won.
  const ClassCounts classes = WinClasses({Sample(1, 10), Sample(3, 10), Sample(6, 10)});
  EXPECT_EQ(classes.Counts, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_FALSE(classes.Exact);
  // Repeated deals scale every class down to the distinct ones.
  MeasuredChance repeating = Sample(8, 40);
  repeating.Independent = 10;
  EXPECT_EQ(WinClasses({repeating}).Counts, (std::vector<double>{2, 8}));
}

}  // namespace
}  // namespace vantrel
