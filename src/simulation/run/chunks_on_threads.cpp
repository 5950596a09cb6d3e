#include "simulation/run/chunks_on_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

struct SharedChunks {
  const std::int64_t Chunks;
  const RunControl& Control;
  const PlayChunk& Play;
  std::atomic<std::int64_t> NextChunk{0};
  std::atomic<std::int64_t> GamesDone{0};
  std::atomic<bool> Stopped{false};
  // The first exception any thread met, rethrown on the caller's thread once all have joined;
  // the others see Failed before their next chunk and stop there.
  std::atomic<bool> Failed{false};
  std::mutex ErrorLock{};
  std::exception_ptr FirstError{};
};

void KeepFirstError(SharedChunks& shared) {
  const std::lock_guard<std::mutex> hold(shared.ErrorLock);
  if (!shared.FirstError) shared.FirstError = std::current_exception();
  shared.Failed.store(true, std::memory_order_relaxed);
}

bool StopRequested(const RunControl& control) {
  return control.StopRequested != nullptr && control.StopRequested->load(std::memory_order_relaxed);
}

void PlayChunksUntilDone(SharedChunks& shared, std::int64_t slot, const ChunkProgress* progress) {
  while (true) {
    if (shared.Failed.load(std::memory_order_relaxed)) return;
    const std::int64_t chunk = shared.NextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= shared.Chunks) return;
    if (StopRequested(shared.Control)) {
      shared.Stopped = true;
      return;
    }
    const std::int64_t games = shared.Play(chunk, slot);
    const std::int64_t done = shared.GamesDone.fetch_add(games, std::memory_order_relaxed) + games;
    if (progress != nullptr && *progress) (*progress)(done);
  }
}

// An exception must not leave a thread's function (that ends the process), so each thread keeps
// it for the caller.
void PlayChunks(SharedChunks& shared, std::int64_t slot, const ChunkProgress* progress) noexcept {
  try {
    PlayChunksUntilDone(shared, slot, progress);
  } catch (...) {
    KeepFirstError(shared);
  }
}

}  // namespace

bool PlayChunksOnThreads(std::int64_t chunks, std::int64_t slots, const RunControl& control,
                         const PlayChunk& play, const ChunkProgress& progress) {
  SharedChunks shared{chunks, control, play};
  const std::int64_t threads =
      std::clamp<std::int64_t>(slots, 1, std::max<std::int64_t>(chunks, 1));
  std::vector<std::thread> helpers;
  for (std::int64_t slot = 1; slot < threads; ++slot) {
    try {
      helpers.emplace_back(PlayChunks, std::ref(shared), slot, nullptr);
    } catch (const std::system_error&) {
      break;  // fewer threads: the chunks still all get played
    }
  }
  PlayChunks(shared, 0, &progress);
  for (std::thread& helper : helpers) helper.join();
  if (shared.FirstError) std::rethrow_exception(shared.FirstError);
  return !shared.Stopped;
}

}  // namespace vantrel
