// Odds under every limit: ranges per kernel against the card-by-card tally, slices and shards
// adding up to the whole, thread counts, and a stopped run resumed.

#include "simulation/odds/odds_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "kernels_under_test.h"

namespace vantrel {
namespace {

// Small batches, so that a few hundred thousand deals make several.
constexpr std::int64_t kTestChunksPerThread = 2;

const OddsDeals kExhaustive{DeckKind::Legacy, true, 0};
const OddsDeals kLegacySample{DeckKind::Legacy, false, 987654};
const OddsDeals kUniformSample{DeckKind::Uniform, false, 987654};

TEST(OddsRange, EveryKernelTalliesWhatCardByCardTallies) {
  // Slices at both ends of the states and in the middle; sampled legacy and fair decks; slices
  // whose last block is shorter than the games a kernel plays side by side; one range longer than
  // the counts' words hold between flushes (kCutGames).
  const struct {
    OddsDeals Deals;
    std::int64_t First;
    std::int64_t Count;
  } cases[] = {{kExhaustive, 0, 6000},
               {kExhaustive, 100000, 17000},
               {kExhaustive, kLegacyStates - 3000, 3000},
               {kExhaustive, 2000000000, 5000},
               {kLegacySample, 0, 5000},
               {kUniformSample, 700, 5000},
               {kLegacySample, 4096, 68},
               {kUniformSample, 9000, 66}};
  for (const auto& c : cases) {
    const OddsRange range{c.Deals, c.First, c.Count};
    OddsTally expected;
    PlayOddsRange(range, KernelIsa::CardByCard, expected);
    EXPECT_EQ(expected.Limits[12].Wins + expected.Limits[12].Losses, c.Count);
    EXPECT_GT(expected.Limits[12].Wins, expected.Limits[0].Wins);
    for (KernelIsa isa : WholePassKernels()) {
      OddsTally actual;
      PlayOddsRange(range, isa, actual);
      for (int limit = 1; limit <= kMaxStrikeLimit; ++limit)
        EXPECT_EQ(actual.Limits[limit - 1], expected.Limits[limit - 1])
            << KernelIsaName(isa) << " first " << c.First << " limit " << limit;
    }
  }
}

TEST(OddsRange, ExhaustiveDealsAreDealtFromEachState) {
  // Deal i of the exhaustive set is the deal a run seeded i deals first.
  for (std::int64_t state : {std::int64_t{0}, std::int64_t{12345}, kLegacyStates - 1})
    EXPECT_EQ(OddsDeal(kExhaustive, state),
              OddsDeal(OddsDeals{DeckKind::Legacy, false, static_cast<std::uint32_t>(state)}, 0));
}

TEST(ShardSlice, SlicesTileTheWholeWithoutGapOrOverlap) {
  __extension__ using Wide = unsigned __int128;  // i x T may pass 2^64 here
  const struct {
    std::int64_t Total;
    std::int64_t Shards;
  } cases[] = {{1, 1},
               {1, 3},
               {7, 3},
               {1000003, 16},
               {kLegacyStates, 5},
               {std::int64_t{1} << 50, 999983},
               {(std::int64_t{1} << 50) - 1, kMaxShards}};
  for (const auto& c : cases) {
    std::int64_t covered = 0;
    for (std::int64_t index = 0; index < c.Shards; ++index) {
      const OddsSlice slice = ShardSlice(c.Total, index, c.Shards);
      const auto exact = static_cast<std::int64_t>(Wide(index) * Wide(c.Total) / Wide(c.Shards));
      ASSERT_EQ(slice.First, exact) << c.Total << " " << index << "/" << c.Shards;
      ASSERT_EQ(slice.First, covered) << c.Total << " " << index << "/" << c.Shards;
      covered += slice.Count;
    }
    EXPECT_EQ(covered, c.Total);
  }
}

OddsProgress PlayWhole(const OddsDeals& deals, const OddsSlice& slice, std::int32_t threads) {
  RunControl control;
  control.Threads = threads;
  OddsProgress progress;
  EXPECT_TRUE(PlayOddsSlice(deals, slice, control, progress, nullptr, kTestChunksPerThread));
  EXPECT_EQ(progress.Done, slice.Count);
  return progress;
}

TEST(OddsRun, ShardsAndThreadCountsAddUpToTheWhole) {
  // An uneven total over 3 shards, each on its own thread count, merged in any order.
  const std::int64_t total = 3 * kOddsDealsPerChunk * kTestChunksPerThread / 2 + 4321;
  for (const OddsDeals& deals : {kExhaustive, kUniformSample}) {
    const OddsProgress whole = PlayWhole(deals, OddsSlice{0, total}, 1);
    OddsTally merged;
    const std::int32_t threads[] = {7, 2, 1};
    for (std::int64_t index = 2; index >= 0; --index)
      AddOddsTally(merged, PlayWhole(deals, ShardSlice(total, index, 3), threads[index]).Tally);
    EXPECT_EQ(merged, whole.Tally);
    EXPECT_EQ(PlayWhole(deals, OddsSlice{0, total}, 5).Tally, whole.Tally);
  }
}

TEST(OddsRun, AStoppedRunResumesToTheUninterruptedFigures) {
  const OddsSlice slice{1000, 2 * kOddsDealsPerChunk * kTestChunksPerThread + 999};
  const OddsProgress whole = PlayWhole(kLegacySample, slice, 1);

  std::atomic<bool> stop{false};
  RunControl control;
  control.Threads = 1;
  control.StopRequested = &stop;
  OddsProgress saved;
  int batches = 0;
  // Stop during the second batch: the figures keep the first batch whole and nothing of the
  // second.
  control.OnProgress = [&](std::int64_t done, std::int64_t) {
    if (done > kOddsDealsPerChunk * kTestChunksPerThread) stop = true;
  };
  OddsProgress progress;
  EXPECT_FALSE(PlayOddsSlice(
      kLegacySample, slice, control, progress,
      [&](const OddsProgress& p) {
        saved = p;
        ++batches;
      },
      kTestChunksPerThread));
  EXPECT_EQ(batches, 1);
  EXPECT_EQ(progress, saved);
  EXPECT_EQ(saved.Done, kOddsDealsPerChunk * kTestChunksPerThread);

  stop = false;
  control.OnProgress = nullptr;
  control.Threads = 3;
  EXPECT_TRUE(PlayOddsSlice(kLegacySample, slice, control, saved, nullptr, kTestChunksPerThread));
  EXPECT_EQ(saved, whole);
}

}  // namespace
}  // namespace vantrel
