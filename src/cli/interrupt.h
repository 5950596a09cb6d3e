#pragma once
// Ctrl-C, and the signals a batch scheduler or a closed terminal send (SIGTERM, SIGHUP): the
// handler only notes the signal, and the run checks the flag between chunks of games.

#include <atomic>

namespace vantrel {

// Installs the handler for SIGINT, SIGTERM and SIGHUP and returns the flag it sets.
const std::atomic<bool>& CatchInterrupt();

// Sets the flag as a signal would, for a stop of the program's own (a checkpoint that cannot
// be saved); no signal is noted.
void StopWithoutSignal();

// The first of the signals above that came, 0 when none did.
int CaughtSignal();

// 128 + the number of the signal that stopped the run, as a shell reports a process the signal
// ended: 130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP; 1 when no signal came.
int InterruptedExitStatus();

}  // namespace vantrel
