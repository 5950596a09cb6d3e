#pragma once
// A slice of deals played under every limit on several threads, in batches: after each batch the
// figures hold exactly the slice's first deals, so a run can be saved, stopped and resumed at
// any batch and still end with the figures of one uninterrupted run.

#include <cstdint>
#include <functional>

#include "simulation/odds/odds_range.h"
#include "simulation/run/run_control.h"

namespace vantrel {

struct OddsSlice {
  std::int64_t First = 0;
  std::int64_t Count = 0;

  friend bool operator==(const OddsSlice&, const OddsSlice&) = default;
};

inline constexpr std::int64_t kMaxShards = 1000000;

// Slice `index` (0-based) of `shards` equal slices of the deals 0..total-1: from
// floor(index x total / shards) to floor((index + 1) x total / shards) - 1. `total` at most
// 2^50, 1 <= shards <= kMaxShards, index < shards.
OddsSlice ShardSlice(std::int64_t total, std::int64_t index, std::int64_t shards);

struct OddsProgress {
  std::int64_t Done = 0;  // the slice's first Done deals are in Tally
  OddsTally Tally;

  friend bool operator==(const OddsProgress&, const OddsProgress&) = default;
};

// Deals per chunk a thread takes, and chunks per core in a batch: about four million deals a
// thread, a quarter to half a second on the fast kernels. A batch waits for its slowest thread
// (a few milliseconds on 15 cores), so one of a million deals a thread took 1.03 times as long.
inline constexpr std::int64_t kOddsDealsPerChunk = 1 << 14;
inline constexpr std::int64_t kOddsChunksPerThread = 256;

// Plays the slice's deals from progress.Done on, adding to progress, and calls `afterBatch`
// (when set) on the caller's thread after each batch. Returns false when control.StopRequested
// cut the run short: progress then holds the batches completed before the stop.
bool PlayOddsSlice(const OddsDeals& deals, const OddsSlice& slice, const RunControl& control,
                   OddsProgress& progress,
                   const std::function<void(const OddsProgress&)>& afterBatch,
                   std::int64_t chunksPerThread = kOddsChunksPerThread);

}  // namespace vantrel
