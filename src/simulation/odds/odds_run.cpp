#include "simulation/odds/odds_run.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "simulation/run/chunks_on_threads.h"
#include "simulation/run/usable_cpus.h"

namespace vantrel {

namespace {

// Plays the deals first..first+count-1 into `tally`; false when stopped (the tally is then
// incomplete).
bool PlayBatch(const OddsDeals& deals, std::int64_t first, std::int64_t count,
               const RunControl& control, std::int64_t doneBefore, std::int64_t sliceCount,
               OddsTally& tally) {
  const std::int64_t chunks = (count + kOddsDealsPerChunk - 1) / kOddsDealsPerChunk;
  const std::int64_t slots = std::min<std::int64_t>(std::max(control.Threads, 1), chunks);
  // A slot's chunks add up as the kernel's counts, made figures of once after the batch: each
  // chunk made figures of its own, 52 whole tallies added, about 1.5 % of an odds run's time.
  std::vector<std::unique_ptr<AllLimitsCounts>> slotCounts;
  for (std::int64_t t = 0; t < slots; ++t)
    slotCounts.push_back(std::make_unique<AllLimitsCounts>());
  const auto play = [&](std::int64_t chunk, std::int64_t slot) {
    OddsRange range{deals, first + chunk * kOddsDealsPerChunk, 0};
    range.Count = std::min(kOddsDealsPerChunk, first + count - range.First);
    PlayOddsRange(range, control.Kernel, *slotCounts[static_cast<std::size_t>(slot)]);
    return range.Count;
  };
  ChunkProgress progress;
  if (control.OnProgress)
    progress = [&](std::int64_t done) { control.OnProgress(doneBefore + done, sliceCount); };
  const bool finished = PlayChunksOnThreads(chunks, slots, control, play, progress);
  for (const auto& counts : slotCounts) AddAllLimitsCounts(tally, *counts);
  return finished;
}

}  // namespace

OddsSlice ShardSlice(std::int64_t total, std::int64_t index, std::int64_t shards) {
  assert(total >= 0 && total <= std::int64_t{1} << 50);
  assert(shards >= 1 && shards <= kMaxShards && index >= 0 && index < shards);
  // floor(i x T / N) without the product, which may pass 2^63: i x (T / N) is at most T, and
  // i x (T mod N) below N^2.
  const auto start = [&](std::int64_t i) {
    return i * (total / shards) + i * (total % shards) / shards;
  };
  return OddsSlice{start(index), start(index + 1) - start(index)};
}

bool PlayOddsSlice(const OddsDeals& deals, const OddsSlice& slice, const RunControl& control,
                   OddsProgress& progress,
                   const std::function<void(const OddsProgress&)>& afterBatch,
                   std::int64_t chunksPerThread) {
  const std::int64_t threads = std::max<std::int32_t>(control.Threads, 1);
  // A batch is sized by the threads that can run at once, so that more threads than cores
  // still make batches of well under a second, and checkpoints and stops stay prompt.
  const std::int64_t cores = std::clamp<std::int64_t>(UsableCpuCount(), 1, threads);
  const std::int64_t batchDeals =
      cores * std::max<std::int64_t>(chunksPerThread, 1) * kOddsDealsPerChunk;
  while (progress.Done < slice.Count) {
    const std::int64_t count = std::min(batchDeals, slice.Count - progress.Done);
    OddsTally tally;
    if (!PlayBatch(deals, slice.First + progress.Done, count, control, progress.Done, slice.Count,
                   tally))
      return false;
    AddOddsTally(progress.Tally, tally);
    progress.Done += count;
    if (afterBatch) afterBatch(progress);
  }
  return true;
}

}  // namespace vantrel
