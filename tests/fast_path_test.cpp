// The fast path against the card-by-card rules: the jumped random source, the dealt decks,
// whole passes on random stocks, ranges of games per kernel, and whole runs on any number of
// threads.

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kernels_under_test.h"
#include "reference_run.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/kernel/kernel_testing.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/run/chunked_run.h"

#ifdef VANTREL_X86_KERNELS
#include "simulation/kernel/x86/avx2_ops.h"
#endif

namespace vantrel {
namespace {

using namespace kernel_detail;

TEST(LcgJump, EqualsSteppingTheSource) {
  for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    RandomSource stepped{seed};
    std::uint64_t steps = 0;
    for (std::uint64_t target : {0u, 1u, 2u, 155u, 156u, 157u, 1000u, 4096u, 100003u}) {
      for (; steps < target; ++steps) Draw(stepped, 0);
      EXPECT_EQ(Advance(LcgJumpOf(target), seed), stepped.Seed) << seed << " " << target;
    }
  }
  // The period is 2^32: counts past it wrap to the same seeds.
  EXPECT_EQ(Advance(LcgJumpOf(std::uint64_t{1} << 32), 777u), 777u);
  EXPECT_EQ(Advance(LcgJumpOf((std::uint64_t{1} << 32) + 5), 777u), Advance(LcgJumpOf(5), 777u));
  EXPECT_EQ(Advance(Then(LcgJumpOf(100), LcgJumpOf(56)), 9u), Advance(kDealJump, 9u));
}

TEST(FastDeal, DealsRepeatAfterTwoToThe30Games) {
  for (const std::uint32_t seed : {0u, 12345u, 4294967295u}) {
    for (const std::int64_t game : {std::int64_t{0}, std::int64_t{7}, kDistinctDealsPerRun - 1}) {
      EXPECT_EQ(SeedBeforeGame(seed, game + kDistinctDealsPerRun), SeedBeforeGame(seed, game));
      EXPECT_EQ(SeedBeforeGame(seed, game + 3 * kDistinctDealsPerRun), SeedBeforeGame(seed, game));
    }
    // The cycle of game seeds has a power-of-two length, so no shorter one than 2^30 can come
    // back by game 2^29.
    EXPECT_NE(SeedBeforeGame(seed, kDistinctDealsPerRun / 2), seed);
  }
}

TEST(FastDeal, EveryKernelDealsWhatTheShuffleDeals) {
  const Deck ordered = OrderedDeck();
  RandomSource source{4242};
  for (int game = 0; game < 500; ++game) {
    const std::uint32_t seed = source.Seed;
    const Deck expected = Shuffle(ordered, source);
    ASSERT_EQ(source.Seed, Advance(kDealJump, seed));
    ASSERT_EQ(DealOfGame(4242, game), expected) << game;
    DealPartners portable{};
    DealPartnersPortable(seed, portable);
    DeckWords deck = kOrderedWords;
    ShuffleWords(deck, portable);
    ASSERT_EQ(DeckFromWords(deck), expected) << game;
    for (int i = kDeckSize; i < 64; ++i) ASSERT_EQ(deck[i], 0u);  // the padding stays zero
#ifdef VANTREL_X86_KERNELS
    if (KernelIsaSupported(KernelIsa::Avx2)) {
      DealPartners avx2{};
      Avx2Ops::ComputePartners(seed, avx2);
      ASSERT_TRUE(std::equal(avx2.begin(), avx2.begin() + kDrawsPerDeal, portable.begin()));
      const RankPlanes a = Avx2Ops::Planes(deck.data()), b = PortableOps::Planes(deck.data());
      for (int bit = 0; bit < 4; ++bit) ASSERT_EQ(a.Bit[bit], b.Bit[bit]);
    }
#endif
  }
}

// Random stocks: any size, any ranks, any call, strikes already in a row.
PassState RandomStock(std::mt19937& random, std::int32_t limit) {
  PassState state;
  state.CardsLeft = std::uniform_int_distribution<int>(1, kDeckSize)(random);
  for (int i = 0; i < state.CardsLeft; ++i)
    state.Cards[i] = std::uniform_int_distribution<int>(1, kRanks)(random);
  state.Call = std::uniform_int_distribution<int>(1, kRanks)(random);
  state.Consecutive = std::uniform_int_distribution<int>(0, std::max(0, limit - 1))(random);
  state.Strikes = std::uniform_int_distribution<int>(state.Consecutive, 40)(random);
  state.Cycles = std::uniform_int_distribution<int>(0, 60)(random);
  return state;
}

void ExpectSameState(const PassState& a, const PassState& b, const std::string& where) {
  EXPECT_EQ(a.CardsLeft, b.CardsLeft) << where;
  EXPECT_EQ(a.Call, b.Call) << where;  // the call advanced after the last card too
  EXPECT_EQ(a.Consecutive, b.Consecutive) << where;
  EXPECT_EQ(a.Strikes, b.Strikes) << where;
  EXPECT_EQ(a.Cycles, b.Cycles) << where;
  for (int i = 0; i < a.CardsLeft; ++i) EXPECT_EQ(a.Cards[i], b.Cards[i]) << where << " @" << i;
}

TEST(PassPlay, WholePassesPlayLikeCardByCardOnRandomStocks) {
  std::mt19937 random(99);
  for (KernelIsa isa : SupportedKernels()) {
    for (std::int32_t limit : {1, 2, 3, 7, 13, 20}) {
      for (int trial = 0; trial < 3000; ++trial) {
        const PassState start = RandomStock(random, limit);
        PassState expected = start, actual = start;
        const GameResult r = PlayFrom(expected, limit);
        const GameResult f = PlayFromByPasses(actual, limit, isa);
        const std::string where = std::string(KernelIsaName(isa)) + " limit " +
                                  std::to_string(limit) + " trial " + std::to_string(trial);
        ASSERT_EQ(f.Won, r.Won) << where;
        ASSERT_EQ(f.CardsLeft, r.CardsLeft) << where;
        ASSERT_EQ(f.Strikes, r.Strikes) << where;
        ASSERT_EQ(f.Cycles, r.Cycles) << where;
        ExpectSameState(actual, expected, where);
      }
    }
  }
}

TEST(PassPlay, AGameThatCannotStartIsLeftAlone) {
  for (KernelIsa isa : SupportedKernels()) {
    for (std::int32_t limit : {0, -1, 2}) {
      PassState state;
      state.Cards = OrderedDeck();
      state.Consecutive = 2;
      PassState expected = state;
      PlayFrom(expected, limit);
      const GameResult f = PlayFromByPasses(state, limit, isa);
      EXPECT_FALSE(f.Won);
      ExpectSameState(state, expected, std::string(KernelIsaName(isa)));
    }
  }
}

TEST(PassPlay, ThirteenStrikesInARowMeanNoHitEver) {
  // With a stock size prime to 13, thirteen passes have met every alignment of cards and calls.
  std::mt19937 random(7);
  for (int trial = 0; trial < 3000; ++trial) {
    PassState start = RandomStock(random, 1);
    start.Consecutive = 0;
    PassState at13 = start, at40 = start;
    const GameResult a = PlayFrom(at13, 13);
    const GameResult b = PlayFrom(at40, 40);
    ASSERT_EQ(a.Won, b.Won) << trial;
    ASSERT_EQ(a.CardsLeft, b.CardsLeft) << trial;
  }
}

TEST(GameRange, EveryKernelTalliesLikeCardByCard) {
  struct Case {
    DetailFilters Filters;
    DeckKind Deck;
  };
  const DetailFilters zero{true, false, false, false}, oneAndLong{false, true, true, false},
      every{false, false, false, true};
  const Case cases[] = {{zero, DeckKind::Legacy},
                        {oneAndLong, DeckKind::Legacy},
                        {every, DeckKind::Legacy},
                        {zero, DeckKind::Uniform},
                        {every, DeckKind::Uniform}};
  for (std::int32_t limit : {1, 2, 3, 13}) {
    for (const auto& [filter, deck] : cases) {
      const GameRange range{31337, 1000, 3001, limit, filter, deck};
      GameTally expected;
      SelectedWins expectedWins;
      PlayGameRange(range, KernelIsa::CardByCard, expected, expectedWins);
      for (KernelIsa isa : SupportedKernels()) {
        GameTally tally;
        SelectedWins wins;
        PlayGameRange(range, isa, tally, wins);
        const std::string where = std::string(KernelIsaName(isa)) + " " +
                                  std::string(DeckKindName(deck)) + " " + std::to_string(limit);
        EXPECT_EQ(tally.Wins, expected.Wins) << where;
        EXPECT_EQ(tally.Losses, expected.Losses) << where;
        EXPECT_EQ(tally.Moral, expected.Moral) << where;
        EXPECT_EQ(tally.WinCycles, expected.WinCycles) << where;
        EXPECT_EQ(tally.LossCycles, expected.LossCycles) << where;
        EXPECT_EQ(tally.StrikeSum, expected.StrikeSum) << where;
        EXPECT_EQ(tally.MinStrikes, expected.MinStrikes) << where;
        EXPECT_EQ(tally.MaxStrikes, expected.MaxStrikes) << where;
        EXPECT_EQ(tally.Distribution, expected.Distribution) << where;
        ASSERT_EQ(wins.Count, expectedWins.Count) << where;
        for (int i = 0; i < wins.Count; ++i) {
          EXPECT_EQ(wins.Wins[i].Game, expectedWins.Wins[i].Game) << where;
          EXPECT_EQ(wins.Wins[i].Strikes, expectedWins.Wins[i].Strikes) << where;
          EXPECT_EQ(wins.Wins[i].Cycles, expectedWins.Wins[i].Cycles) << where;
        }
      }
    }
  }
}

TEST(GameRange, RangesOfOneToSeventyGamesAtOddOffsetsTallyLikeCardByCard) {
  // Blocks are dealt in whole eights and played 64 at a time: every length and start of a range
  // must still count exactly its own games, each under its own number.
  const DetailFilters everyWin{.Zerobox = false, .Allbox = true};
  for (std::int32_t limit : {0, 1, 3, 13}) {
    for (std::int64_t count = 1; count <= 70; ++count) {
      const std::int64_t first = 1000001 + 2 * 37 * count;  // odd, and no multiple of 8
      const GameRange range{2718281, first, count, limit, everyWin};
      GameTally expected;
      SelectedWins expectedWins;
      PlayGameRange(range, KernelIsa::CardByCard, expected, expectedWins);
      ASSERT_EQ(expected.Wins + expected.Losses, count);
      for (KernelIsa isa : SupportedKernels()) {
        GameTally tally;
        SelectedWins wins;
        PlayGameRange(range, isa, tally, wins);
        const std::string where = std::string(KernelIsaName(isa)) + " limit " +
                                  std::to_string(limit) + " games " + std::to_string(count);
        EXPECT_EQ(tally, expected) << where;
        EXPECT_EQ(wins, expectedWins) << where;
      }
    }
  }
}

// Everything a run leaves behind and every hook it calls, in order.
struct RunRecord {
  std::vector<std::string> Events;
  SimStats Stats;
  SavedDeals Saved;
  RandomSource Source;
  std::vector<GameTally> Runs;  // each run's own figures, as LatestRun reads them after it

  RunObserver Observer() {
    RunObserver o;
    o.OnReset = [this] { Events.push_back("reset"); };
    o.OnRunStarting = [this] { Events.push_back("starting"); };
    o.List.ListCleared = [this] { Events.push_back("cleared"); };
    o.List.ListLineAdded = [this](std::string_view line) { Events.emplace_back(line); };
    o.List.ListScrolledToTop = [this] { Events.push_back("top"); };
    o.OnReplayAreaShown = [this] { Events.push_back("shown"); };
    o.OnRunEnding = [this] { Events.push_back("ending"); };
    return o;
  }
};

void ExpectSameRuns(const RunRecord& a, const RunRecord& b, const std::string& where) {
  EXPECT_EQ(a.Events, b.Events) << where;
  EXPECT_EQ(a.Source.Seed, b.Source.Seed) << where;
  const SimStats &s = a.Stats, &t = b.Stats;
  EXPECT_EQ(s.GamesToPlay, t.GamesToPlay) << where;
  EXPECT_EQ(s.TotalPlayed, t.TotalPlayed) << where;
  EXPECT_EQ(s.SinceReset, t.SinceReset) << where;
  EXPECT_EQ(s.StrikeLimit, t.StrikeLimit) << where;
  EXPECT_EQ(a.Saved.SavedCount, b.Saved.SavedCount) << where;
  EXPECT_EQ(a.Saved.Slots, b.Saved.Slots) << where;
  EXPECT_EQ(a.Saved.Results, b.Saved.Results) << where;
  EXPECT_EQ(a.Runs, b.Runs) << where;
}

struct PlannedRun {
  std::int32_t Limit;
  std::int64_t Games;
  DetailFilters Filters;
};

// Several runs in a row: sizes that split into uneven chunks, a change of limit, every filter.
const std::vector<PlannedRun> kPlan = {
    {3, 40000, {true, false, false, false}},
    {3, 1, {false, false, false, true}},
    {3, 2 * kGamesPerChunk + 7, {false, false, false, true}},
    {2, 25000, {false, true, true, false}},
    {13, 30000, {true, true, true, false}},
    {1, 5000, {false, false, false, true}},
    {13, 0, {true, false, false, false}},
};

RunRecord PlayPlan(std::uint32_t seed, const std::vector<PlannedRun>& plan,
                   const RunControl* control) {
  RunRecord record;
  record.Source.Seed = seed;
  for (const PlannedRun& run : plan) {
    const RunSettings settings{run.Limit, run.Games, run.Filters};
    if (control)
      RunSimulation(settings, record.Stats, record.Saved, record.Source, record.Observer(),
                    *control);
    else
      ReferenceRun(settings, record.Stats, record.Saved, record.Source, record.Observer());
    record.Runs.push_back(record.Stats.ThisRun);
  }
  return record;
}

TEST(FastRun, EqualsTheCardByCardRunForAnyThreadCount) {
  for (std::uint32_t seed : {12345u, 0xFFFFFFF0u}) {
    const RunRecord expected = PlayPlan(seed, kPlan, nullptr);
    for (std::int32_t threads : {1, 2, 3, 16}) {
      RunControl control;
      control.Threads = threads;
      ExpectSameRuns(PlayPlan(seed, kPlan, &control), expected,
                     "seed " + std::to_string(seed) + " threads " + std::to_string(threads));
    }
  }
}

TEST(FastRun, TheWindowsCallPlaysTheSameRun) {
  RunRecord viaWindow;
  viaWindow.Source.Seed = 5;
  for (const PlannedRun& run : kPlan) {
    RunSimulation(RunSettings{run.Limit, run.Games, run.Filters}, viaWindow.Stats, viaWindow.Saved,
                  viaWindow.Source, viaWindow.Observer());
    viaWindow.Runs.push_back(viaWindow.Stats.ThisRun);
  }
  ExpectSameRuns(viaWindow, PlayPlan(5, kPlan, nullptr), "five-argument call");
}

TEST(FastRun, EveryKernelAndThreadCountGivesTheSameRun) {
  RunControl reference;
  reference.Kernel = KernelIsa::CardByCard;
  const std::vector<PlannedRun> plan(kPlan.begin(), kPlan.begin() + 3);
  const RunRecord expected = PlayPlan(77, plan, &reference);
  for (KernelIsa isa : SupportedKernels()) {
    RunControl control;
    control.Kernel = isa;
    control.Threads = 5;
    ExpectSameRuns(PlayPlan(77, plan, &control), expected, std::string(KernelIsaName(isa)));
  }
}

TEST(FastRun, AKernelThisMachineCannotRunIsRefusedBeforeAnythingChanges) {
  std::vector<KernelIsa> refused{static_cast<KernelIsa>(99)};
  for (KernelIsa isa : AllKernelIsas())
    if (!KernelIsaSupported(isa)) refused.push_back(isa);
  EXPECT_TRUE(KernelIsaSupported(BestKernelIsa()));
  for (KernelIsa isa : refused) {
    const std::string name(KernelIsaName(isa));
    try {
      RequireKernelIsa(isa);
      ADD_FAILURE() << name << " was not refused";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("the " + name + " kernel cannot run here"),
                std::string::npos)
          << e.what();
    }
    GameTally tally;
    SelectedWins wins;
    EXPECT_THROW(PlayGameRange(GameRange{1, 0, 100, 3, {}}, isa, tally, wins),
                 std::invalid_argument);
    EXPECT_EQ(tally, GameTally{}) << name;
    RunRecord record;
    record.Source.Seed = 5;
    RunControl control;
    control.Kernel = isa;
    control.Threads = 4;
    EXPECT_THROW(RunSimulation(RunSettings{3, 1000, {}}, record.Stats, record.Saved, record.Source,
                               record.Observer(), control),
                 std::invalid_argument)
        << name;
    EXPECT_TRUE(record.Events.empty()) << name;
    EXPECT_EQ(record.Source.Seed, 5u) << name;
    EXPECT_EQ(record.Stats.StrikeLimit, 0) << name;
    EXPECT_EQ(record.Stats.TotalPlayed, 0) << name;
  }
}

TEST(FastRun, AStoppedRunFoldsNothingAndKeepsTheSeed) {
  RunRecord record;
  record.Source.Seed = 99;
  RunSimulation(RunSettings{3, 20000, {}}, record.Stats, record.Saved, record.Source,
                record.Observer());
  const SimStats before = record.Stats;
  const std::uint32_t seedBefore = record.Source.Seed;
  record.Events.clear();
  const std::atomic<bool> stop{true};
  RunControl control;
  control.Threads = 4;
  control.StopRequested = &stop;
  const RunTotals totals = RunSimulation(RunSettings{3, 50000, {}}, record.Stats, record.Saved,
                                         record.Source, record.Observer(), control);
  EXPECT_TRUE(totals.Stopped);
  EXPECT_EQ(record.Events, (std::vector<std::string>{"starting", "cleared", kListHeading, kListHint,
                                                     "shown", "top", "ending"}));
  EXPECT_EQ(record.Source.Seed, seedBefore);
  EXPECT_EQ(record.Stats.TotalPlayed, before.TotalPlayed);
  EXPECT_EQ(record.Stats.SinceReset.Wins, before.SinceReset.Wins);
  EXPECT_EQ(record.Stats.SinceReset.Distribution, before.SinceReset.Distribution);
  EXPECT_EQ(record.Saved.SavedCount, 0);
}

// Ctrl-C just after the last game: the run is whole, and its result says so.
TEST(FastRun, AStopAskedAfterTheLastGameLeavesTheRunWhole) {
  std::atomic<bool> stop{false};
  RunControl control;
  control.Threads = 3;
  control.StopRequested = &stop;
  const std::int64_t games = 3 * kGamesPerChunk + 1;
  control.OnProgress = [&](std::int64_t done, std::int64_t total) {
    if (done == total) stop = true;
  };
  SimStats stats;
  SavedDeals saved;
  RandomSource source{5};
  const RunTotals totals =
      RunSimulation(RunSettings{3, games, {}}, stats, saved, source, RunObserver{}, control);
  EXPECT_TRUE(stop);
  EXPECT_FALSE(totals.Stopped);
  EXPECT_EQ(stats.TotalPlayed, games);
  EXPECT_EQ(stats.ThisRun.Wins + stats.ThisRun.Losses, games);
}

// The chunk count of a run near the top of the count range must not wrap to a negative number,
// which played nothing and called the run complete.
TEST(FastRun, AHugeRunIsCutIntoChunksWithoutWrapping) {
  const std::atomic<bool> stop{true};
  RunControl control;
  control.StopRequested = &stop;
  for (const std::int64_t count : {std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::max() - kGamesPerChunk + 2}) {
    GameRange run{1, 0, count, 3, {}};
    ChunkedRun result;
    PlayInChunks(run, control, result);
    EXPECT_TRUE(result.Stopped) << count;
    EXPECT_EQ(result.Tally.Wins + result.Tally.Losses, 0) << count;
  }
}

TEST(FastRun, ProgressCountsUpToTheWholeRunOnTheCallersThread) {
  const std::int64_t games = 5 * kGamesPerChunk + 3;
  std::vector<std::int64_t> seen;
  const auto caller = std::this_thread::get_id();
  bool onCaller = true;
  RunControl control;
  control.Threads = 3;
  control.OnProgress = [&](std::int64_t done, std::int64_t total) {
    EXPECT_EQ(total, games);
    onCaller = onCaller && std::this_thread::get_id() == caller;
    seen.push_back(done);
  };
  SimStats stats;
  SavedDeals saved;
  RandomSource source{1};
  RunSimulation(RunSettings{3, games, {}}, stats, saved, source, RunObserver{}, control);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(onCaller);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), games);
  EXPECT_GT(seen.front(), 0);
}

}  // namespace
}  // namespace vantrel
