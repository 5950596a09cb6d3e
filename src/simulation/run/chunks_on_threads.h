#pragma once
// The one thread pool: numbered chunks of work handed out in order to the threads that ask for
// the next one (cores on a shared machine run at different speeds), each thread playing into a
// slot of results of its own.

#include <cstdint>
#include <functional>

#include "simulation/run/run_control.h"

namespace vantrel {

// Plays chunk `chunk` into the results of `slot`; returns how many games it played.
using PlayChunk = std::function<std::int64_t(std::int64_t chunk, std::int64_t slot)>;
// The games played so far by all threads, told on the caller's thread after each of its chunks.
using ChunkProgress = std::function<void(std::int64_t gamesDone)>;

// Plays chunks 0..chunks-1 on up to `slots` threads, the caller's included as slot 0. A thread
// that cannot be started leaves its slot empty and the others play its chunks. A thread checks
// control.StopRequested before each chunk and stops there; returns false when that cut the
// chunks short. `progress` may be empty. The first exception thrown by `play` or `progress` on
// any thread stops the others before their next chunk; once all threads have joined it is
// rethrown here, on the caller's thread.
bool PlayChunksOnThreads(std::int64_t chunks, std::int64_t slots, const RunControl& control,
                         const PlayChunk& play, const ChunkProgress& progress);

}  // namespace vantrel
