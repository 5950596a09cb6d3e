// The odds validator: played figures of every deck pass it, and each kind of damage or
// contradiction a document can carry is told, under the limit where it lies; sums of figures
// that would pass 2^63 are refused instead of wrapping around.

#include "simulation/odds/odds_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "simulation/run/run_simulation.h"

namespace vantrel {
namespace {

OddsTally Played(const OddsDeals& deals, std::int64_t first, std::int64_t count) {
  OddsTally tally;
  PlayOddsRange(OddsRange{deals, first, count}, BestKernelIsa(), tally);
  return tally;
}

constexpr std::int64_t kDeals = 20000;

TEST(OddsCheck, PlayedFiguresPass) {
  for (const OddsDeals& deals :
       {OddsDeals{DeckKind::Legacy, true, 0}, OddsDeals{DeckKind::Legacy, false, 12},
        OddsDeals{DeckKind::Uniform, false, 12}}) {
    EXPECT_EQ(OddsTallyFault(Played(deals, 3000, kDeals), kDeals), "");
    EXPECT_EQ(OddsTallyFault(Played(deals, 0, 3), 3), "");  // too few deals to win at all limits
  }
  EXPECT_EQ(OddsTallyFault(OddsTally{}, 0), "");  // a checkpoint before its first batch
}

TEST(OddsCheck, EachFaultIsToldUnderItsLimit) {
  const OddsTally good = Played(OddsDeals{DeckKind::Legacy, false, 12}, 0, kDeals);
  ASSERT_EQ(good.Limits[0].Wins, 0) << "the cases below expect no win under the limit 1";
  const std::int64_t fewest = good.Limits[9].MinStrikes;
  // A win under the limit 1 with a strike, its figures otherwise whole.
  const auto winWithAStrike = [](GameTally& t) {
    ++t.Wins, --t.Losses, t.LossCycles -= 1;
    t.Distribution[1] = 1, t.StrikeSum = 1, t.MinStrikes = t.MaxStrikes = 1, t.WinCycles = 3;
  };
  const struct {
    const char* Why;
    std::int32_t Limit;
    std::function<void(GameTally&)> Damage;
    const char* Told = "";  // part of the fault, where the check that tells it matters
  } cases[] = {
      {"a loss too many", 5, [](GameTally& t) { ++t.Losses; }},
      {"a win traded for a loss", 5, [](GameTally& t) { ++t.Wins, --t.Losses; }},
      {"negative losses under 10 left", 4, [](GameTally& t) { t.Moral = -1; }},
      {"more losses under 10 left than losses", 4, [](GameTally& t) { t.Moral = t.Losses + 1; }},
      {"a strike more", 9, [](GameTally& t) { ++t.StrikeSum; }},
      {"a bucket short", 7, [](GameTally& t) { --t.Distribution[t.MaxStrikes]; }},
      {"a bucket moved", 7,
       [](GameTally& t) { --t.Distribution[t.MaxStrikes], ++t.Distribution[t.MaxStrikes - 1]; }},
      {"fewest strikes below the first bucket", 10, [](GameTally& t) { --t.MinStrikes; }},
      {"most strikes past the last bucket", 11, [](GameTally& t) { ++t.MaxStrikes; }},
      {"win cycles without a win", 1, [](GameTally& t) { t.WinCycles = 5; }},
      {"strikes without a win", 1, [](GameTally& t) { t.MaxStrikes = 3; }},
      {"a win with a strike under the limit 1", 1, winWithAStrike, "more win strikes"},
      {"no loss cycles", 3, [](GameTally& t) { t.LossCycles = 0; }, "fewer loss cycles"},
      {"a loss cycle short of one a loss", 2, [](GameTally& t) { t.LossCycles = t.Losses - 1; },
       "fewer loss cycles"},
      {"losses under 10 left without their strike runs", 6,
       [](GameTally& t) { t.LossCycles = t.Losses + 6 * t.Moral - 1; }, "fewer loss cycles"},
      {"a loss under 10 left under the limit 13", 13, [](GameTally& t) { t.Moral = 1; },
       "13 strikes in a row"},
      {"win cycles below the wins and their strikes", 8,
       [](GameTally& t) { t.WinCycles = t.Wins + t.StrikeSum - 1; }, "fewer win cycles"},
      {"more than 52 hit passes a win", 2,
       [](GameTally& t) { t.WinCycles = 53 * t.Wins + t.StrikeSum; }, "more win cycles"},
      {"strikes in runs longer than the limit allows", 2,
       [](GameTally& t) { t.WinCycles = t.Wins + 2 * t.StrikeSum - 1; }, "more win strikes"},
      {"win cycles past the most a game makes", 13,
       [](GameTally& t) { t.WinCycles = MaxCyclesPerGame(13) * t.Wins + 1; }, "more win cycles"},
      {"loss cycles past the most a game makes", 13,
       [](GameTally& t) { t.LossCycles = MaxCyclesPerGame(13) * t.Losses + 1; },
       "more loss cycles"},
      {"loss cycles near 2^63", 13,
       [](GameTally& t) { t.LossCycles = std::numeric_limits<std::int64_t>::max(); }},
      {"a negative bucket", 6, [](GameTally& t) { t.Distribution[t.MaxStrikes + 1] = -1; }},
      {"a win that the limit below lost with fewer strikes than the limit", 6,
       [](GameTally& t) {
         --t.Distribution[t.MaxStrikes], ++t.Distribution[1];
         t.StrikeSum -= t.MaxStrikes - 1, t.WinCycles -= t.MaxStrikes - 1;
       },
       "wins with 1 strike that the limit below does not have"},
      {"win cycles that fall as the limit rises", 9, [](GameTally& t) { t.WinCycles = 0; }, ""},
  };
  for (const auto& c : cases) {
    OddsTally damaged = good;
    c.Damage(damaged.Limits[c.Limit - 1]);
    const std::string fault = OddsTallyFault(damaged, kDeals);
    EXPECT_EQ(fault.rfind("limit " + std::to_string(c.Limit) + ": ", 0), 0u)
        << c.Why << ": " << fault;
    EXPECT_NE(fault.find(c.Told), std::string::npos) << c.Why << ": " << fault;
  }
  EXPECT_EQ(good.Limits[9].Distribution[fewest - 1], 0);

  // Wins that fall as the limit rises: the limit 12 given the sound figures of the limit 10.
  OddsTally falling = good;
  falling.Limits[11] = good.Limits[9];
  ASSERT_LT(good.Limits[9].Wins, good.Limits[10].Wins);
  EXPECT_EQ(OddsTallyFault(falling, kDeals), "limit 12: fewer wins than under the limit below");
  EXPECT_NE(OddsTallyFault(good, kDeals + 1), "");
  EXPECT_NE(OddsTallyFault(good, kMaxGamesSinceReset + 1), "");
}

// The first pass is the same under every limit and holds each deal once; what it does to a game
// bounds the wins. Each damage is made under every limit alike unless it is of one limit.
TEST(OddsCheck, TheFirstPassHitsHoldToTheDealsAndTheGame) {
  const OddsTally good = Played(OddsDeals{DeckKind::Legacy, false, 12}, 0, kDeals);
  ASSERT_EQ(good.Limits[0].Wins, 0);
  ASSERT_GT(good.Limits[12].MaxStrikes, good.Limits[12].MinStrikes);
  ASSERT_EQ(good.Limits[0].FirstPassHits[kDeckSize], 0);
  const auto everyLimit = [](const std::function<void(FirstPassHitCounts&)>& damage) {
    return [damage](OddsTally& t) {
      for (GameTally& limit : t.Limits) damage(limit.FirstPassHits);
    };
  };
  const struct {
    const char* Why;
    std::function<void(OddsTally&)> Damage;
    std::string Fault;
  } cases[] = {
      {"a deal short", everyLimit([](FirstPassHitCounts& h) { --h[4]; }),
       "first_pass_hits do not add up to the deals"},
      {"a deal moved under one limit",
       [](OddsTally& t) { --t.Limits[5].FirstPassHits[4], ++t.Limits[5].FirstPassHits[5]; },
       "limit 6: first_pass_hits differ by limit"},
      {"a win without a strike and no deal with a first-pass hit",
       [](OddsTally& t) {
         // The fewest strikes of limit 13 made none, the rest as they were.
         GameTally& last = t.Limits[12];
         --last.Distribution[static_cast<std::size_t>(last.MinStrikes)];
         ++last.Distribution[0];
         last.StrikeSum -= last.MinStrikes;
         last.MinStrikes = 0;
         for (GameTally& limit : t.Limits)
           limit.FirstPassHits = {}, limit.FirstPassHits[0] = kDeals;
       },
       "limit 13: more wins without a strike than deals with a hit in the first pass"},
      {"a deal won in its first pass that is no win without a strike",
       everyLimit([](FirstPassHitCounts& h) { --h[4], ++h[kDeckSize]; }),
       "limit 1: fewer wins without a strike than deals won in the first pass"},
      {"deals of 43 first-pass hits beyond the wins and near wins",
       [&good](OddsTally& t) {
         const std::int64_t many = good.Limits[0].Wins + good.Limits[0].Moral + 1;
         for (GameTally& limit : t.Limits)
           limit.FirstPassHits[4] -= many, limit.FirstPassHits[43] += many;
       },
       "limit 1: fewer wins and losses under 10 cards left than deals with 43 first-pass hits"},
  };
  for (const auto& c : cases) {
    OddsTally damaged = good;
    c.Damage(damaged);
    const std::string fault = OddsTallyFault(damaged, kDeals);
    EXPECT_NE(fault.find(c.Fault), std::string::npos) << c.Why << ": " << fault;
  }
  // Unknown hits (a document written before they were recorded) are not held to anything.
  OddsTally unknown = good;
  for (GameTally& limit : unknown.Limits) limit.FirstPassHits = {};
  EXPECT_NE(OddsTallyFault(unknown, kDeals), "");
  unknown.DealFiguresKnown = false;
  EXPECT_EQ(OddsTallyFault(unknown, kDeals), "");
  // A sum with unknown hits has unknown hits.
  OddsTally sum = good;
  AddOddsTally(sum, unknown);
  EXPECT_FALSE(sum.DealFiguresKnown);
}

TEST(OddsCheck, ASliceIsTheShardItNames) {
  const std::int64_t total = 1000003;
  const OddsSlice third = ShardSlice(total, 2, 7);
  EXPECT_EQ(OddsShardFault(total, 2, 7, third, third.Count), "");
  EXPECT_EQ(OddsShardFault(total, 2, 7, third, 0), "");
  EXPECT_NE(OddsShardFault(total, 2, 7, OddsSlice{third.First + 1, third.Count}, 0), "");
  EXPECT_NE(OddsShardFault(total, 2, 7, OddsSlice{third.First, third.Count - 1}, 0), "");
  EXPECT_NE(OddsShardFault(total, 2, 8, third, 0), "");
  EXPECT_NE(OddsShardFault(total, 2, 7, third, third.Count + 1), "");
  EXPECT_NE(OddsShardFault(total, 7, 7, third, 0), "");
  EXPECT_NE(OddsShardFault(total, 0, kMaxShards + 1, ShardSlice(total, 0, kMaxShards), 0), "");
  EXPECT_NE(OddsShardFault(kMaxGamesSinceReset + 1, 0, 1, OddsSlice{0, total}, 0), "");
}

TEST(AddTally, RefusesASumPast2To63) {
  GameTally big;
  big.LossCycles = std::numeric_limits<std::int64_t>::max() - 1;
  GameTally two;
  two.LossCycles = 2;
  GameTally sum = big;
  EXPECT_THROW(AddTally(sum, two), std::overflow_error);
  GameTally bucket;
  bucket.Distribution[kMaxWinStrikes] = std::numeric_limits<std::int64_t>::max();
  GameTally one;
  one.Distribution[kMaxWinStrikes] = 1;
  EXPECT_THROW(AddTally(bucket, one), std::overflow_error);
  // Up to the largest value, sums are exact.
  GameTally exact = big;
  GameTally oneCycle;
  oneCycle.LossCycles = 1;
  AddTally(exact, oneCycle);
  EXPECT_EQ(exact.LossCycles, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace vantrel
