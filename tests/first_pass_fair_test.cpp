// The exact distribution of first-pass hits against every order of a small deck, and its sums.

#include "reports/first_pass_fair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace vantrel {
namespace {

ExactCount Factorial(int n) {
  ExactCount f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

TEST(FirstPassFair, MatchesEveryOrderOfASmallDeck) {
  // Card c has the rank c / suits; place i is called the rank i mod ranks.
  for (const auto& [ranks, suits] : {std::pair{4, 2}, std::pair{3, 3}, std::pair{2, 4}}) {
    SCOPED_TRACE(std::to_string(ranks) + " ranks x " + std::to_string(suits) + " suits");
    const int cards = ranks * suits;
    std::vector<int> order(static_cast<std::size_t>(cards));
    std::iota(order.begin(), order.end(), 0);
    std::vector<ExactCount> seen(static_cast<std::size_t>(cards) + 1);
    do {
      int hits = 0;
      for (int i = 0; i < cards; ++i) hits += order[i] / suits == i % ranks;
      seen[hits] += 1;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(FirstPassArrangements(ranks, suits), seen);
  }
}

TEST(FirstPassFair, FullDeckAddsUpExactly) {
  const std::vector<ExactCount> counts = FirstPassArrangements(kRanks, kDeckSize / kRanks);
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(kFirstPassHitBuckets));
  ExactCount all = 0;
  for (const ExactCount& c : counts) {
    EXPECT_GE(c, 0);
    all += c;
  }
  EXPECT_EQ(all, Factorial(kDeckSize));
  // 51 hits and no more would leave one card in a place of its own rank: none such.
  EXPECT_EQ(counts[51], 0);
  // All 52: each rank's four cards in its four places, in any order.
  ExactCount everyPlace = 1;
  for (int r = 0; r < kRanks; ++r) everyPlace *= Factorial(4);
  EXPECT_EQ(counts[52], everyPlace);

  const auto& chances = FairFirstPassChances();
  // The rarest class, every card hit, to a double's precision: 24^13 / 52! (Python's
  // fractions, rounded once).
  EXPECT_NEAR(chances[52], 1.0866701814264478e-50, 1e-15 * 1.0866701814264478e-50);
  EXPECT_NEAR(chances[0], 0.016232727, 5e-10);
  double sum = 0, mean = 0;
  for (int k = 0; k < kFirstPassHitBuckets; ++k) {
    sum += chances[k];
    mean += k * chances[k];
  }
  EXPECT_NEAR(sum, 1, 1e-15);
  // Each of the 52 places holds its called rank with chance 4 / 52.
  EXPECT_NEAR(mean, 4, 1e-13);
}

}  // namespace
}  // namespace vantrel
