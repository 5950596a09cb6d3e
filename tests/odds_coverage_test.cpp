// Which deals the slices at hand cover: the whole, stretches and shards missing, overlaps named
// by their parts, shards of more shards than deals.

#include "simulation/odds/odds_coverage.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

// Shards `indices` of `count` over `total` deals, numbered as given.
std::vector<PartSlice> Shards(std::int64_t total, std::int64_t count,
                              const std::vector<std::int64_t>& indices) {
  std::vector<PartSlice> parts;
  for (const std::int64_t i : indices)
    parts.push_back(PartSlice{ShardSlice(total, i, count), i, count, parts.size()});
  return parts;
}

TEST(OddsCoverage, WholeMissingAndOverlapping) {
  std::vector<PartSlice> all = Shards(250001, 4, {2, 0, 3, 1});
  const OddsCoverage whole = CoverageOf(all, 250001);
  EXPECT_TRUE(whole.Whole());
  EXPECT_EQ(whole.DealsPresent, 250001);

  std::vector<PartSlice> gaps = Shards(640, 64, {0, 1, 2, 3, 4, 7, 8, 9, 10});
  for (std::int64_t i = 11; i < 64; ++i)
    if (i != 40) gaps.push_back(PartSlice{ShardSlice(640, i, 64), i, 64, gaps.size()});
  const OddsCoverage missing = CoverageOf(gaps, 640);
  EXPECT_FALSE(missing.Whole());
  EXPECT_EQ(missing.MissingDeals, (std::vector<OddsSlice>{{50, 20}, {400, 10}}));
  EXPECT_EQ(missing.DealsPresent, 640 - 30);
  ASSERT_TRUE(missing.ShardCount);
  EXPECT_EQ(*missing.ShardCount, 64);
  EXPECT_EQ(missing.MissingShards, (std::vector<std::int64_t>{5, 6, 40}));

  // Shards of two counts: the deals missing are named, the shards cannot be.
  std::vector<PartSlice> mixed = Shards(100, 4, {0, 1});
  mixed.push_back(PartSlice{ShardSlice(100, 7, 8), 7, 8, 2});
  const OddsCoverage mixedCoverage = CoverageOf(mixed, 100);
  EXPECT_EQ(mixedCoverage.MissingDeals, (std::vector<OddsSlice>{{50, 37}}));
  EXPECT_FALSE(mixedCoverage.ShardCount);

  // The last shard alone: everything before it is missing.
  std::vector<PartSlice> last = Shards(100, 4, {3});
  EXPECT_EQ(CoverageOf(last, 100).MissingDeals, (std::vector<OddsSlice>{{0, 75}}));

  std::vector<PartSlice> overlapping = Shards(1000, 4, {0, 1, 2, 3});
  overlapping.push_back(PartSlice{ShardSlice(1000, 1, 2), 1, 2, 4});  // deals 500 to 999
  const OddsCoverage overlap = CoverageOf(overlapping, 1000);
  ASSERT_TRUE(overlap.Overlapping);
  EXPECT_FALSE(overlap.Whole());
  EXPECT_EQ(overlap.Overlapping->Shared, (OddsSlice{500, 250}));
  EXPECT_EQ(overlap.Overlapping->Earlier, 2u);  // shard 2/4 holds 500 to 749, and so does 1/2
  EXPECT_EQ(overlap.Overlapping->Later, 4u);
}

TEST(OddsCoverage, ShardsOfMoreShardsThanDeals) {
  // Three deals in five shards: two shards are empty, and missing them loses no deal.
  std::vector<PartSlice> parts = Shards(3, 5, {0, 1, 2, 3, 4});
  EXPECT_TRUE(CoverageOf(parts, 3).Whole());
  std::vector<PartSlice> some = Shards(3, 5, {1, 2});
  const OddsCoverage coverage = CoverageOf(some, 3);
  EXPECT_EQ(coverage.DealsPresent, 1);
  // Shard 0 holds no deal (slices 0+0, 0+1, 1+0, 1+1, 2+1): only 3 and 4 are missing deals.
  EXPECT_EQ(coverage.MissingShards, (std::vector<std::int64_t>{3, 4}));
}

}  // namespace
}  // namespace vantrel
