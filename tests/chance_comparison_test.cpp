// The test of two win chances: z and p on small counts worked out by hand, the cases where the
// standard error is zero, and Holm's adjustment over a family.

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

// Worked out by hand. The p-values are the two-sided tails of the normal distribution at |z|,
// erfc(|z| / sqrt 2): 0.317310507862914 at 1, 0.0455002638963584 at 2, 0.00269979606326019 at
// 3 (the 68-95-99.7 rule), 1.52397060483212e-23 at 10.
TEST(ChanceComparison, MatchesWorkedCases) {
  MeasuredChance repeating = Sample(20000, 40000);
  repeating.Independent = 10000;
  const struct {
    const char* Why;
    MeasuredChance First, Second;
    double Se, Z, P;
  } cases[] = {
      // 0.5 (1 - 0.5) / 10000 = 0.000025, SE 0.005; 0.5 - 0.49 = 0.01 is 2 SE.
      {"exact then sample", Exact(49, 100), Sample(5000, 10000), 0.005, 2, 0.0455002638963584},
      // 0.25 / 100 = 0.0025, SE 0.05; 0.5 - 0.35 = 0.15 is 3 SE.
      {"exact 7/20", Exact(7, 20), Sample(50, 100), 0.05, 3, 0.00269979606326019},
      // The sample first: 0.1 x 0.9 / 100 = 0.0009, SE 0.03; 0.07 - 0.1 = -0.03 is -1 SE.
      {"sample then exact", Sample(10, 100), Exact(7, 100), 0.03, -1, 0.317310507862914},
      // 0.25 / 5000 + 0.24 / 4800 = 0.00005 + 0.00005, SE 0.01; 0.4 - 0.5 = -0.1 is -10 SE.
      {"two samples", Sample(2500, 5000), Sample(1920, 4800), 0.01, -10, 1.52397060483212e-23},
      // 40000 games of which 10000 distinct: n is 10000, as in the first case (40000 would give
      // SE 0.0025 and z 4).
      {"repeated deals", Exact(49, 100), repeating, 0.005, 2, 0.0455002638963584},
      // The limit 4 of docs/odds.md: 239256648 / 2^32 exact against 557152567 of 10^10;
      // SE sqrt(0.0557152567 x 0.9442847433 / 10^10) = 2.29371e-6, difference 8.97735e-6.
      {"exact table against 10^10 games", Exact(239256648, std::int64_t{1} << 32),
       Sample(557152567, 10000000000), 2.2937102e-6, 3.9138979, 9.0818052e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const ChanceDifference d = CompareChances(c.First, c.Second);
    EXPECT_DOUBLE_EQ(d.Difference, d.Second - d.First);
    EXPECT_NEAR(d.StandardError, c.Se, c.Se * 1e-7);
    ASSERT_TRUE(d.Z && d.PValue);
    EXPECT_NEAR(*d.Z, c.Z, std::abs(c.Z) * 1e-7);
    EXPECT_NEAR(*d.PValue, c.P, c.P * 1e-6);
  }
}

TEST(ChanceComparison, ZeroStandardErrorDecidesOnlyWhenItCan) {
  const struct {
    const char* Why;
    MeasuredChance First, Second;
    std::optional<double> Z, P;
  } cases[] = {
      {"two exact, equal fractions", Exact(1, 4), Exact(2, 8), 0.0, 1.0},
      {"two exact, different", Exact(1, 4), Exact(1, 5), std::nullopt, 0.0},
      {"no wins in both", Exact(0, 100), Sample(0, 1000), 0.0, 1.0},
      // A sample without a win has no spread to judge by: the normal test does not apply.
      {"a sample without wins", Exact(1, 100), Sample(0, 1000), std::nullopt, std::nullopt},
      {"a sample without losses", Sample(50, 50), Exact(49, 50), std::nullopt, std::nullopt},
      {"no games", Sample(0, 0), Exact(1, 2), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const ChanceDifference d = CompareChances(c.First, c.Second);
    EXPECT_EQ(d.StandardError, 0);
    EXPECT_EQ(d.Z, c.Z);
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

TEST(ChanceComparison, FamilyAdjustsOverTheTestedOnes) {
  // z = 3 (p 0.0027) and z = 2 (p 0.0455); the pair without a p-value stays out of the family,
  // so m is 2: 0.0054 and max(0.0054, 0.0455) both within 5 %. Counted as a third test it
  // would lift the second to 2 x 0.0455 = 0.091.
  const std::vector<ChanceDifference> family =
      CompareFamily({Exact(7, 20), Exact(1, 100), Exact(49, 100)},
                    {Sample(50, 100), Sample(0, 1000), Sample(5000, 10000)});
  ASSERT_EQ(family.size(), 3u);
  ASSERT_TRUE(family[0].HolmPValue && family[2].HolmPValue);
  EXPECT_NEAR(*family[0].HolmPValue, 2 * 0.00269979606326019, 1e-12);
  EXPECT_NEAR(*family[2].HolmPValue, 0.0455002638963584, 1e-12);
  EXPECT_FALSE(family[1].HolmPValue);
  EXPECT_TRUE(family[0].Differ);
  EXPECT_FALSE(family[1].Differ);
  EXPECT_TRUE(family[2].Differ);
  // At 1 % only the first differs.
  const std::vector<ChanceDifference> strict =
      CompareFamily({Exact(7, 20), Exact(49, 100)}, {Sample(50, 100), Sample(5000, 10000)}, 0.01);
  EXPECT_TRUE(strict[0].Differ);
  EXPECT_FALSE(strict[1].Differ);
}

}  // namespace
}  // namespace vantrel
