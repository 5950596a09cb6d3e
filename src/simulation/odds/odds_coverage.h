#pragma once
// Which deals of a run the slices at hand cover: where two overlap, which stretches and which
// shards are missing. Merge keeps only each part's slice, so that many thousands of shards take
// little memory whatever their figures.

#include <cstdint>
#include <optional>
#include <vector>

#include "simulation/odds/odds_run.h"

namespace vantrel {

struct PartSlice {
  OddsSlice Slice;
  std::int64_t ShardIndex = 0;
  std::int64_t ShardCount = 1;
  std::size_t Part = 0;  // the caller's number for the part, to name it
};

struct OddsCoverage {
  // Two parts that share deals, and the first deals they share.
  struct Overlap {
    std::size_t Earlier = 0;
    std::size_t Later = 0;
    OddsSlice Shared;
  };
  std::optional<Overlap> Overlapping;
  std::int64_t DealsPresent = 0;        // deals the parts cover (when none overlap)
  std::vector<OddsSlice> MissingDeals;  // stretches no part covers, in order
  // When every part is a shard of one count N: the shards 0..N-1 that no part is, in order.
  std::optional<std::int64_t> ShardCount;
  std::vector<std::int64_t> MissingShards;

  bool Whole() const { return !Overlapping && MissingDeals.empty(); }
};

// The coverage of the deals 0..total-1 by `slices` (sorted here by their first deal).
OddsCoverage CoverageOf(std::vector<PartSlice>& slices, std::int64_t total);

}  // namespace vantrel
