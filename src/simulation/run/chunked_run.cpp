#include "simulation/run/chunked_run.h"

#include <algorithm>
#include <vector>

#include "simulation/run/chunks_on_threads.h"

namespace vantrel {

namespace {

struct ThreadResult {
  GameTally Tally;
  SelectedWins Wins;  // this thread's first selected wins; its chunks come in game order
};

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
  const std::int64_t chunks = ChunkCount(run.Count);
  const std::int64_t slots =
      std::clamp<std::int64_t>(control.Threads, 1, std::max<std::int64_t>(chunks, 1));
  std::vector<ThreadResult> results(static_cast<std::size_t>(slots));
  const auto play = [&](std::int64_t chunk, std::int64_t slot) {
    GameRange part = run;
    const std::int64_t offset = chunk * kGamesPerChunk;  // below run.Count: cannot wrap
    part.FirstGame = run.FirstGame + offset;
    part.Count = std::min(kGamesPerChunk, run.Count - offset);
    ThreadResult& mine = results[static_cast<std::size_t>(slot)];
    PlayGameRange(part, control.Kernel, mine.Tally, mine.Wins);
    return part.Count;
  };
  ChunkProgress progress;
  if (control.OnProgress)
    progress = [&](std::int64_t done) { control.OnProgress(done, run.Count); };
  const bool finished = PlayChunksOnThreads(chunks, slots, control, play, progress);
  if (control.OnProgress && finished) control.OnProgress(run.Count, run.Count);

  result = ChunkedRun{};
  for (const ThreadResult& r : results) AddTally(result.Tally, r.Tally);
  MergeWins(results, result.Wins);
  result.Stopped = !finished;
}

}  // namespace vantrel
