#pragma once
// Ctrl-C: the signal handler only sets a flag, which the run checks between chunks of games.

#include <atomic>

namespace vantrel {

inline constexpr int kInterruptedExitStatus = 130;  // 128 + SIGINT, as shells report it

// Installs the SIGINT handler and returns the flag it sets.
const std::atomic<bool>& CatchInterrupt();

}  // namespace vantrel
