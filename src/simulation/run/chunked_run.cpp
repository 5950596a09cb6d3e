#include "simulation/run/chunked_run.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

struct SharedRun {
  const GameRange& Run;
  const RunControl& Control;
  std::int64_t Chunks;
  std::atomic<std::int64_t> NextChunk{0};
  std::atomic<std::int64_t> GamesDone{0};
  std::atomic<bool> Stopped{false};
};

struct ThreadResult {
  GameTally Tally;
  SelectedWins Wins;  // this thread's first selected wins; its chunks come in game order
};

bool StopRequested(const RunControl& control) {
  return control.StopRequested != nullptr && control.StopRequested->load(std::memory_order_relaxed);
}

void PlayChunks(SharedRun& shared, ThreadResult& result, bool reportsProgress) {
  const GameRange& run = shared.Run;
  while (true) {
    const std::int64_t chunk = shared.NextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= shared.Chunks) return;
    if (StopRequested(shared.Control)) {
      shared.Stopped = true;
      return;
    }
    GameRange part = run;
    const std::int64_t offset = chunk * kGamesPerChunk;  // below run.Count: cannot wrap
    part.FirstGame = run.FirstGame + offset;
    part.Count = std::min(kGamesPerChunk, run.Count - offset);
    PlayGameRange(part, shared.Control.Kernel, result.Tally, result.Wins);
    const std::int64_t done =
        shared.GamesDone.fetch_add(part.Count, std::memory_order_relaxed) + part.Count;
    if (reportsProgress && shared.Control.OnProgress) shared.Control.OnProgress(done, run.Count);
  }
}

// The first selected wins of the run: each thread holds a prefix of its own in game order, so
// the run's first ones are among them.
void MergeWins(const std::vector<ThreadResult>& results, SelectedWins& merged) {
  std::vector<SelectedWin> all;
  for (const ThreadResult& r : results)
    all.insert(all.end(), r.Wins.Wins.begin(), r.Wins.Wins.begin() + r.Wins.Count);
  std::sort(all.begin(), all.end(),
            [](const SelectedWin& a, const SelectedWin& b) { return a.Game < b.Game; });
  merged.Count = static_cast<std::int32_t>(std::min<std::size_t>(all.size(), kSavedDealSlots));
  std::copy_n(all.begin(), merged.Count, merged.Wins.begin());
}

// Rounded up without adding to the count first, which could wrap near the top of the range.
std::int64_t ChunkCount(std::int64_t games) {
  if (games <= 0) return 0;
  return games / kGamesPerChunk + (games % kGamesPerChunk != 0 ? 1 : 0);
}

}  // namespace

void PlayInChunks(const GameRange& run, const RunControl& control, ChunkedRun& result) {
  RequireKernelIsa(control.Kernel);  // here, before a thread that would end on it starts
  SharedRun shared{run, control, ChunkCount(run.Count)};
  const std::int64_t threads =
      std::clamp<std::int64_t>(control.Threads, 1, std::max<std::int64_t>(shared.Chunks, 1));
  std::vector<ThreadResult> results(static_cast<std::size_t>(threads));
  std::vector<std::thread> helpers;
  for (std::int64_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(PlayChunks, std::ref(shared), std::ref(results[t]), false);
    } catch (const std::system_error&) {
      break;  // fewer threads: the chunks still all get played
    }
  }
  PlayChunks(shared, results[0], true);
  for (std::thread& helper : helpers) helper.join();
  if (control.OnProgress && !shared.Stopped) control.OnProgress(run.Count, run.Count);

  result = ChunkedRun{};
  for (const ThreadResult& r : results) AddTally(result.Tally, r.Tally);
  MergeWins(results, result.Wins);
  result.Stopped = shared.Stopped;
}

}  // namespace vantrel
