#pragma once
// A run's games dealt out in chunks of consecutive games to the threads that ask for the next
// one (cores on a shared machine run at different speeds), and merged in game order.

#include <cstdint>

#include "simulation/kernel/kernel.h"
#include "simulation/run/run_control.h"

namespace vantrel {

// Games per chunk: a few milliseconds of play, so that stopping and progress stay prompt and
// the last chunks even out the threads.
inline constexpr std::int64_t kGamesPerChunk = 1 << 14;
static_assert(kGamesPerChunk % kGamesPerBlock == 0, "only a run's last chunk has a short block");

struct ChunkedRun {
  GameTally Tally;
  SelectedWins Wins;     // the run's first selected wins, in game order
  bool Stopped = false;  // a stop request cut the run short; the figures are incomplete
};

// Refuses a kernel this machine cannot run (RequireKernelIsa) before any game is played.
void PlayInChunks(const GameRange& run, const RunControl& control, ChunkedRun& result);

}  // namespace vantrel
