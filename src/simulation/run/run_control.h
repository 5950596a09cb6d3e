#pragma once
// How a run is carried out, as opposed to what it plays: threads, stopping and progress. None of
// it changes a run's results.

#include <atomic>
#include <cstdint>
#include <functional>

#include "simulation/kernel/kernel.h"

namespace vantrel {

struct RunControl {
  // Threads that play the games, the caller's included; 1 plays on the caller's thread alone.
  std::int32_t Threads = 1;
  // Set from anywhere (a signal handler too) to stop the run after the games in hand.
  const std::atomic<bool>* StopRequested = nullptr;
  // Games done so far and in all, called on the caller's thread every few milliseconds.
  std::function<void(std::int64_t done, std::int64_t total)> OnProgress;
  KernelIsa Kernel = BestKernelIsa();
};

}  // namespace vantrel
