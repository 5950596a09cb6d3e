#include "simulation/odds/odds_run.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

struct SharedBatch {
  const OddsDeals& Deals;
  const RunControl& Control;
  std::int64_t First;  // the batch's first deal
  std::int64_t Count;
  std::int64_t Chunks;
  std::int64_t DoneBefore;  // deals of the slice done before the batch, for progress
  std::int64_t SliceCount;
  std::atomic<std::int64_t> NextChunk{0};
  std::atomic<std::int64_t> DealsDone{0};
  std::atomic<bool> Stopped{false};
};

bool StopRequested(const RunControl& control) {
  return control.StopRequested != nullptr && control.StopRequested->load(std::memory_order_relaxed);
}

void PlayChunks(SharedBatch& batch, OddsTally& tally, bool reportsProgress) {
  while (true) {
    const std::int64_t chunk = batch.NextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= batch.Chunks) return;
    if (StopRequested(batch.Control)) {
      batch.Stopped = true;
      return;
    }
    OddsRange range{batch.Deals, batch.First + chunk * kOddsDealsPerChunk, 0};
    range.Count = std::min(kOddsDealsPerChunk, batch.First + batch.Count - range.First);
    PlayOddsRange(range, batch.Control.Kernel, tally);
    const std::int64_t done =
        batch.DealsDone.fetch_add(range.Count, std::memory_order_relaxed) + range.Count;
    if (reportsProgress && batch.Control.OnProgress)
      batch.Control.OnProgress(batch.DoneBefore + done, batch.SliceCount);
  }
}

// Plays one batch into `tally`; false when stopped (the tally is then incomplete).
bool PlayBatch(SharedBatch& batch, std::int64_t threads, OddsTally& tally) {
  std::vector<std::unique_ptr<OddsTally>> tallies;
  for (std::int64_t t = 0; t < threads; ++t) tallies.push_back(std::make_unique<OddsTally>());
  std::vector<std::thread> helpers;
  for (std::int64_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(PlayChunks, std::ref(batch), std::ref(*tallies[t]), false);
    } catch (const std::system_error&) {
      break;  // fewer threads: the chunks still all get played
    }
  }
  PlayChunks(batch, *tallies[0], true);
  for (std::thread& helper : helpers) helper.join();
  for (const auto& part : tallies) AddOddsTally(tally, *part);
  return !batch.Stopped;
}

}  // namespace

OddsSlice ShardSlice(std::int64_t total, std::int64_t index, std::int64_t shards) {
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
  // still make batches of about a second, and checkpoints and stops stay prompt.
  const std::int64_t cores =
      std::clamp<std::int64_t>(std::thread::hardware_concurrency(), 1, threads);
  const std::int64_t batchDeals =
      cores * std::max<std::int64_t>(chunksPerThread, 1) * kOddsDealsPerChunk;
  while (progress.Done < slice.Count) {
    const std::int64_t count = std::min(batchDeals, slice.Count - progress.Done);
    SharedBatch batch{deals,
                      control,
                      slice.First + progress.Done,
                      count,
                      (count + kOddsDealsPerChunk - 1) / kOddsDealsPerChunk,
                      progress.Done,
                      slice.Count};
    OddsTally tally;
    if (!PlayBatch(batch, std::min(threads, batch.Chunks), tally)) return false;
    AddOddsTally(progress.Tally, tally);
    progress.Done += count;
    if (afterBatch) afterBatch(progress);
  }
  return true;
}

}  // namespace vantrel
