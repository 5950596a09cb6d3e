// The chance of a win with its Wilson interval, the interval once the deals repeat, and the games
// a target half-width needs.

#include "reports/win_chance.h"

#include <gtest/gtest.h>

#include "cli/repeated_deals.h"
#include "reports/precision_target.h"
#include "simulation/rules/game_deal.h"

namespace vantrel {
namespace {

TEST(WinChance, WilsonIntervalOfKnownCounts) {
  struct Case {
    std::int64_t wins, games;
    double low, high;
  };
  // Wilson score intervals with z = 1.96, to five digits.
  for (const Case c : {Case{0, 10, 0.0, 0.27753}, Case{5, 10, 0.23659, 0.76341},
                       Case{10, 10, 0.72247, 1.0}, Case{16715, 1000000, 0.016465, 0.016968}}) {
    const WinChance chance = EstimateWinChance(c.wins, c.games);
    EXPECT_DOUBLE_EQ(chance.Estimate, static_cast<double>(c.wins) / c.games);
    EXPECT_NEAR(chance.Low, c.low, 5e-6) << c.wins << "/" << c.games;
    EXPECT_NEAR(chance.High, c.high, 5e-6) << c.wins << "/" << c.games;
  }
}

// Past 2^30 games since the reset the deals come round again: more games narrow nothing.
TEST(WinChance, IntervalIsOverTheDistinctDealsOnceTheyRepeat) {
  constexpr std::int64_t cycle = std::int64_t{1} << 30;
  const WinChance once = EstimateWinChance(33000000, cycle);
  for (const std::int64_t rounds : {2, 3, 1000}) {
    const WinChance again =
        EstimateWinChanceOverDistinctDeals(DeckKind::Legacy, 33000000 * rounds, cycle * rounds);
    EXPECT_DOUBLE_EQ(again.Estimate, once.Estimate) << rounds;
    EXPECT_DOUBLE_EQ(again.Low, once.Low) << rounds;
    EXPECT_DOUBLE_EQ(again.High, once.High) << rounds;
  }
  // Up to the cycle the games are all distinct deals, and the interval is the plain one.
  const WinChance within = EstimateWinChanceOverDistinctDeals(DeckKind::Legacy, 4000, cycle - 1);
  EXPECT_DOUBLE_EQ(within.Low, EstimateWinChance(4000, cycle - 1).Low);
  // Half a second round at the same share: still the interval of one cycle.
  const WinChance partial =
      EstimateWinChanceOverDistinctDeals(DeckKind::Legacy, 49500000, cycle + cycle / 2);
  EXPECT_DOUBLE_EQ(partial.Estimate, 49500000.0 / static_cast<double>(cycle + cycle / 2));
  EXPECT_DOUBLE_EQ(partial.High - partial.Low, once.High - once.Low);
  EXPECT_FALSE(DealsRepeat(DeckKind::Legacy, cycle));
  EXPECT_TRUE(DealsRepeat(DeckKind::Legacy, cycle + 1));
  EXPECT_EQ(DistinctDeals(DeckKind::Legacy, 5), 5);
  EXPECT_EQ(DistinctDeals(DeckKind::Legacy, cycle * 7), cycle);
}

// Fair deals are keyed by their game number: however many games, none comes round again.
TEST(WinChance, FairDealsNeverRepeat) {
  constexpr std::int64_t cycle = std::int64_t{1} << 30;
  EXPECT_FALSE(DealsRepeat(DeckKind::Uniform, cycle * 7));
  EXPECT_EQ(DistinctDeals(DeckKind::Uniform, cycle * 7), cycle * 7);
  const WinChance fair = EstimateWinChanceOverDistinctDeals(DeckKind::Uniform, 3000, cycle * 3);
  EXPECT_DOUBLE_EQ(fair.Low, EstimateWinChance(3000, cycle * 3).Low);
  EXPECT_FALSE(RepeatedDealsWarning(DeckKind::Uniform, cycle * 3));
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The fewest games for a half-width, found apart from this code by the same bisection at 30
// digits (Python's mpmath) over the Wilson half-width.
TEST(PrecisionTarget, GamesForAHalfWidth) {
  const struct {
    double P, HalfWidth;
    std::int64_t Games;
  } cases[] = {{0.5, 0.01, 9600}, {0.0169, 0.0001, 6382400}, {0.5, 0.0001, 96036467}};
  for (const auto& c : cases) {
    const std::int64_t games = GamesForHalfWidth(c.P, c.HalfWidth, std::int64_t{1} << 50);
    EXPECT_EQ(games, c.Games) << c.P << " " << c.HalfWidth;
    EXPECT_LE(WilsonHalfWidth(c.P, static_cast<double>(games)), c.HalfWidth);
    EXPECT_GT(WilsonHalfWidth(c.P, static_cast<double>(games - 1)), c.HalfWidth);
  }
  EXPECT_EQ(GamesForHalfWidth(0.5, 1e-9, 1000), 0);
  // The pilot's interval is planned at its point nearest 1/2: its upper end for a rare win,
  // 1/2 itself when the interval holds it, and above 0 for a pilot without wins.
  EXPECT_DOUBLE_EQ(PlanningChance(1, 1000), EstimateWinChance(1, 1000).High);
  EXPECT_DOUBLE_EQ(PlanningChance(480, 1000), 0.5);
  EXPECT_DOUBLE_EQ(PlanningChance(990, 1000), EstimateWinChance(990, 1000).Low);
  EXPECT_GT(PlanningChance(0, 1000000), 0);
}

}  // namespace
}  // namespace vantrel
