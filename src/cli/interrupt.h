#pragma once
// Ctrl-C, and the signals a batch scheduler, a closed terminal or a limit send to end a process:
// the handler only notes the signal, and the run checks the flag between chunks of games.

#include <atomic>
#include <csignal>

namespace vantrel {

// SIGINT (Ctrl-C), SIGTERM (a scheduler's stop), SIGHUP (a closed terminal), SIGUSR1 and SIGUSR2
// (what schedulers send ahead of a time limit when asked, as Slurm's --signal), SIGALRM (a
// timer), SIGXCPU (a CPU-time limit reached).
inline constexpr int kStoppingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGUSR1,
                                           SIGUSR2, SIGALRM, SIGXCPU};

// Installs the handler for kStoppingSignals and returns the flag it sets; SIGXFSZ (a file-size
// limit passed) is ignored, so that the write that passes it fails instead.
const std::atomic<bool>& CatchInterrupt();

// Sets the flag as a signal would, for a stop of the program's own (a checkpoint that cannot
// be saved); no signal is noted.
void StopWithoutSignal();

// The first of the signals above that came, 0 when none did.
int CaughtSignal();

// 128 + the number of the signal that stopped the run, as a shell reports a process the signal
// ended: 130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP, 152 for SIGXCPU; 1 when no signal came.
int InterruptedExitStatus();

}  // namespace vantrel
