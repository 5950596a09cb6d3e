/*
 * Checks RunSimulation against the same games played one at a time with PlayGame: the tallies in
 * the stats, the saved deals, the order of the hooks and the final seed. The fixture keeps stats,
 * saved deals and random source between calls of Run, so runs within a test build on each other,
 * while a Recorder logs the hooks. Other tests call the folding, resetting and bound checks
 * directly. The last test repeats the comparison for uniform decks over the supported kernels and
 * two thread counts.
 */
#include "simulation/run/run_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kernels_under_test.h"
#include "simulation/rules/game.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {
namespace {

struct Recorder {
  std::vector<std::string> Events;
  // The hooks capture this, so the Recorder must outlive the observer and stay where it is while a
  // run uses it.
  RunObserver Observer() {
    RunObserver o;
    o.OnReset = [this] { Events.push_back("reset"); };
    o.OnRunStarting = [this] { Events.push_back("starting"); };
    o.List.ListCleared = [this] { Events.push_back("cleared"); };
    // The text of the line is dropped; only the fact that one was added is logged.
    o.List.ListLineAdded = [this](std::string_view) { Events.push_back("line"); };
    o.List.ListScrolledToTop = [this] { Events.push_back("top"); };
    o.OnReplayAreaShown = [this] { Events.push_back("shown"); };
    o.OnRunEnding = [this] { Events.push_back("ending"); };
    return o;
  }
  long Count(const std::string& event) const {
    return std::count(Events.begin(), Events.end(), event);
  }
};

struct Fixture : ::testing::Test {
  SimStats stats;
  SavedDeals saved;
  RandomSource source{12345};
  Recorder recorder;

  // The source is not reseeded here: a second call goes on with the deals that follow those of the
  // first.
  RunTotals Run(std::int32_t limit, std::int64_t games, DetailFilters filters = {}) {
    return RunSimulation(RunSettings{limit, games, filters}, stats, saved, source,
                         recorder.Observer());
  }
};

using RunSimulationTest = Fixture;

TEST_F(RunSimulationTest, FirstRunResetsThenCallsTheHooksInOrder) {
  Run(3, 1000);
  std::vector<std::string> withoutLines;
  // The number of list lines depends on how many games are won, so they are left out of the order
  // check and counted apart: two opening lines and three for each saved deal.
  for (const auto& e : recorder.Events)
    if (e != "line") withoutLines.push_back(e);
  EXPECT_EQ(withoutLines,
            (std::vector<std::string>{"reset", "starting", "cleared", "shown", "top", "ending"}));
  EXPECT_EQ(recorder.Count("line"), 2 + 3 * saved.SavedCount);
  EXPECT_EQ(stats.StrikeLimit, 3);
}

TEST_F(RunSimulationTest, RunsAddUpUntilTheLimitChanges) {
  Run(3, 1000);
  Run(3, 10000);
  EXPECT_EQ(stats.TotalPlayed, 11000);
  EXPECT_EQ(stats.SinceReset.Wins + stats.SinceReset.Losses, 11000);
  EXPECT_EQ(recorder.Count("reset"), 1);
  // Going from limit 3 to 2 resets the totals before the run is added, so 11000 drops to 1000 and
  // the since-reset wins equal those of this run alone.
  Run(2, 1000);
  EXPECT_EQ(recorder.Count("reset"), 2);
  EXPECT_EQ(stats.TotalPlayed, 1000);
  EXPECT_EQ(stats.SinceReset.Wins, stats.ThisRun.Wins);
}

TEST_F(RunSimulationTest, RunFiguresAreThoseOfTheDealsPlayed) {
  // Play the same deals by hand and tally them.
  RandomSource replay = source;
  // The random source was copied before this call moves it on, so the loop below shuffles the same
  // 20000 decks. Equal seeds at the end show that the run drew exactly as often as the loop.
  const RunTotals totals = Run(3, 20000, DetailFilters{false, false, false, true});

  const Deck ordered = OrderedDeck();
  GameTally expected;  // counted field by field, apart from CountGame
  std::vector<Deck> firstWins;
  std::vector<GameResult> firstResults;
  for (int game = 0; game < 20000; ++game) {
    const Deck deal = Shuffle(ordered, replay);
    Deck working = deal;
    const GameResult r = PlayGame(working, 3);
    // The hits are counted on the deal as shuffled, not on the working copy that was handed to
    // PlayGame.
    ++expected.FirstPassHits[FirstPassHits(deal)];
    if (r.Won) {
      ++expected.Wins;
      expected.WinCycles += r.Cycles;
      expected.StrikeSum += r.Strikes;
      expected.MinStrikes = std::min(expected.MinStrikes, r.Strikes);
      expected.MaxStrikes = std::max(expected.MaxStrikes, r.Strikes);
      ++expected.Distribution[r.Strikes];
      // The saved list holds the first 100 wins in the order they were played; later wins count in
      // the tally only.
      if (firstWins.size() < 100) {
        firstWins.push_back(deal);
        firstResults.push_back(r);
      }
    } else {
      ++expected.Losses;
      expected.LossCycles += r.Cycles;
      // A loss with 9 cards left counts here, one with 10 does not.
      if (r.CardsLeft < 10) ++expected.Moral;
    }
  }
  // More than 100 wins are needed, or the test would not show that the list stops when full.
  ASSERT_GT(expected.Wins, 100);
  EXPECT_EQ(stats.ThisRun, expected);
  EXPECT_EQ(stats.SinceReset, expected);  // the first run since the reset
  ASSERT_EQ(saved.SavedCount, 100);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(saved.Slots[k], firstWins[k]) << k;
    EXPECT_EQ(saved.Results[k].Strikes, firstResults[k].Strikes) << k;
    EXPECT_EQ(saved.Results[k].Cycles, firstResults[k].Cycles) << k;
  }
  EXPECT_EQ(source.Seed, replay.Seed);
  EXPECT_GT(totals.TickFrequency, 0);
  EXPECT_GE(totals.ElapsedTicks, 0);
}

// A tally with a different value in each field: added to an empty one it comes out whole, so
// no field is missing from the list of figures that AddTally goes through; folded into the
// since-reset figures it adds each figure its own way.
TEST(RunFigures, FoldingInAddsEveryFigureOfTheRun) {
  GameTally tally;
  tally.Wins = 11;
  tally.Losses = 12;
  tally.Moral = 13;
  tally.WinCycles = 14;
  tally.LossCycles = 15;
  tally.StrikeSum = 16;
  tally.MinStrikes = 1;
  tally.MaxStrikes = 9;
  for (int i = 0; i < kStrikeBuckets; ++i) tally.Distribution[i] = 100 + i;
  GameTally whole;
  AddTally(whole, tally);
  EXPECT_EQ(whole, tally);

  SimStats stats;
  // 23 is the 11 wins plus the 12 losses of the tally, as it would be after a real run.
  stats.GamesToPlay = 23;
  stats.TotalPlayed = 2300;
  stats.ThisRun = tally;
  stats.SinceReset = tally;
  // These lie between the run's 1 and 9, so both extremes have to move when the run is folded in.
  // The other figures are sums and double: 11 wins become 22, 15 loss cycles become 30.
  stats.SinceReset.MinStrikes = 3;
  stats.SinceReset.MaxStrikes = 7;
  FoldRunIntoTotals(stats);
  EXPECT_EQ(stats.ThisRun, tally);
  EXPECT_EQ(stats.TotalPlayed, 2323);  // the games played come from GamesToPlay
  EXPECT_EQ(stats.SinceReset.Wins, 22);
  EXPECT_EQ(stats.SinceReset.LossCycles, 30);
  EXPECT_EQ(stats.SinceReset.MinStrikes, 1);
  EXPECT_EQ(stats.SinceReset.MaxStrikes, 9);
  EXPECT_EQ(stats.SinceReset.Distribution[kMaxWinStrikes], 2 * (100 + kMaxWinStrikes));
}

TEST(RunFitsSinceResetTest, RefusesARunThatWouldTakeTheTotalsPastTheBound) {
  SimStats stats;
  EXPECT_TRUE(RunFitsSinceReset(stats, kMaxGamesSinceReset));
  EXPECT_FALSE(RunFitsSinceReset(stats, kMaxGamesSinceReset + 1));
  EXPECT_FALSE(RunFitsSinceReset(stats, -1));
  stats.TotalPlayed = kMaxGamesSinceReset - 10;
  EXPECT_TRUE(RunFitsSinceReset(stats, 10));
  EXPECT_FALSE(RunFitsSinceReset(stats, 11));
  // Adding this count to TotalPlayed would overflow 64 bits, so the bound has to be checked
  // without relying on that sum.
  EXPECT_FALSE(RunFitsSinceReset(stats, std::numeric_limits<std::int64_t>::max()));
}

TEST_F(RunSimulationTest, RunWithoutWinsLeavesTheExtremesAlone) {
  Run(3, 2000);
  const std::int64_t minBefore = stats.SinceReset.MinStrikes;
  const std::int64_t maxBefore = stats.SinceReset.MaxStrikes;
  ASSERT_GT(stats.SinceReset.Wins, 0);
  // Find a seed whose first deal is lost, then play just that deal.
  for (source.Seed = 0;; ++source.Seed) {
    // The probe is a copy, so the shuffle does not move source. When the loop stops, source still
    // holds the seed of the lost deal, ready for the run below.
    RandomSource probe = source;
    Deck deal = Shuffle(OrderedDeck(), probe);
    if (!PlayGame(deal, 3).Won) break;
  }
  // The limit stays at 3, so nothing is reset and the earlier extremes are there to be kept. The
  // run itself ends with the starting values kNoWinMinStrikes and 0, which must not reach the
  // totals.
  Run(3, 1);
  EXPECT_EQ(stats.ThisRun.Wins, 0);
  EXPECT_EQ(stats.ThisRun.MinStrikes, kNoWinMinStrikes);
  EXPECT_EQ(stats.ThisRun.MaxStrikes, 0);
  EXPECT_EQ(stats.SinceReset.MinStrikes, minBefore);
  EXPECT_EQ(stats.SinceReset.MaxStrikes, maxBefore);
}

TEST_F(RunSimulationTest, ResetClearsTotalsAndTheWinCountOnly) {
  Run(13, 3000);
  const SimStats before = stats;
  ResetStats(stats);
  EXPECT_EQ(stats.TotalPlayed, 0);
  EXPECT_EQ(stats.SinceReset.Wins, 0);
  EXPECT_EQ(stats.SinceReset.Losses, 0);
  EXPECT_EQ(stats.SinceReset.Moral, 0);
  EXPECT_EQ(stats.SinceReset.WinCycles, 0);
  EXPECT_EQ(stats.SinceReset.LossCycles, 0);
  EXPECT_EQ(stats.SinceReset.StrikeSum, 0);
  EXPECT_EQ(stats.SinceReset.MinStrikes, kNoWinMinStrikes);
  EXPECT_EQ(stats.SinceReset.MaxStrikes, 0);
  EXPECT_EQ(stats.SinceReset.Distribution, StrikeDistribution{});
  // Of the figures of the last run only the wins are cleared; losses and moral keep their values.
  // A zero here also makes CanReplay refuse the deals still in the list.
  EXPECT_EQ(stats.ThisRun.Wins, 0);
  EXPECT_EQ(stats.ThisRun.Losses, before.ThisRun.Losses);
  EXPECT_EQ(stats.ThisRun.Moral, before.ThisRun.Moral);
  EXPECT_EQ(stats.GamesToPlay, before.GamesToPlay);
  EXPECT_EQ(stats.StrikeLimit, 13);
}

TEST_F(RunSimulationTest, WinStrikesFitTheDistributionUnderEveryLimit) {
  for (std::int32_t limit : {1, 2, 3, 7, 13}) {
    Run(limit, 3000);
    // Each limit differs from the one before, so every run starts from a reset and the maximum
    // belongs to this limit alone. The bound is 48 * 2 = 96 for limit 3, 576 for limit 13, and 0
    // for limit 1, where a win can have no strikes.
    EXPECT_LE(stats.SinceReset.MaxStrikes, 48 * (std::min(limit, 13) - 1)) << limit;
    std::int64_t counted = 0;
    for (std::int64_t c : stats.SinceReset.Distribution) counted += c;
    EXPECT_EQ(counted, stats.SinceReset.Wins) << limit;  // no win falls outside the table
  }
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A run of fair decks: its figures are those of FairDeal(seed, k) played card by card, its list
// holds those deals, and the thread count and kernel change nothing.
TEST(RunSimulationUniformDeck, PlaysTheFairDealsOfItsSeed) {
  const std::uint32_t seed = 2718;
  const RunSettings settings{3, 40000, DetailFilters{true, true, true, true}, DeckKind::Uniform};
  std::int64_t wins = 0, moral = 0, winCycles = 0, strikeSum = 0;
  std::vector<Deck> wonDeals;
  FirstPassHitCounts firstPassHits{};
  for (std::int64_t game = 0; game < settings.GamesToPlay; ++game) {
    // A fair deal depends only on the seed and the game's number, not on the deals before it. One
    // pass over the games therefore gives the expected figures for every kernel and thread count.
    const Deck dealt = FairDeal(seed, game);
    ++firstPassHits[FirstPassHits(dealt)];
    Deck cards = dealt;
    const GameResult result = PlayGame(cards, settings.StrikeLimit);
    if (result.Won) {
      ++wins;
      winCycles += result.Cycles;
      strikeSum += result.Strikes;
      if (wonDeals.size() < kSavedDealSlots) wonDeals.push_back(dealt);
    } else {
      moral += result.CardsLeft < 10;
    }
  }
  ASSERT_GT(wonDeals.size(), 0u);
  for (KernelIsa isa : SupportedKernels()) {
    for (std::int32_t threads : {1, 4}) {
      // Each combination starts from empty stats and the same seed, so nothing carries over from
      // the one before.
      SimStats stats;
      SavedDeals saved;
      RandomSource source{seed};
      RunControl control;
      control.Threads = threads;
      control.Kernel = isa;
      RunSimulation(settings, stats, saved, source, RunObserver{}, control);
      const std::string where = std::string(KernelIsaName(isa)) + " on " + std::to_string(threads);
      EXPECT_EQ(stats.ThisRun.Wins, wins) << where;
      EXPECT_EQ(stats.ThisRun.Moral, moral) << where;
      EXPECT_EQ(stats.ThisRun.WinCycles, winCycles) << where;
      EXPECT_EQ(stats.ThisRun.StrikeSum, strikeSum) << where;
      EXPECT_EQ(stats.ThisRun.FirstPassHits, firstPassHits) << where;
      ASSERT_EQ(saved.SavedCount, static_cast<std::int32_t>(wonDeals.size())) << where;
      // The slots are compared in order: with four threads too, the list must hold the first wins
      // by game number, not by which thread finished first.
      for (std::size_t i = 0; i < wonDeals.size(); ++i)
        EXPECT_EQ(saved.Slots[i], wonDeals[i]) << where << " slot " << i + 1;
    }
  }
}

}  // namespace
}  // namespace vantrel
