#include "cli/interrupt.h"

#include <csignal>

namespace vantrel {

namespace {

std::atomic<bool> interrupted{false};
std::atomic<int> caughtSignal{0};  // none yet
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int signal) {
  // The first signal names the stop; a second one (a scheduler's SIGTERM after a Ctrl-C, say)
  // changes nothing.
  int none = 0;
  caughtSignal.compare_exchange_strong(none, signal, std::memory_order_relaxed);
  interrupted.store(true, std::memory_order_relaxed);
}

}  // namespace

const std::atomic<bool>& CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // A write blocked on a slow reader carries on after the handler instead of failing, so an
  // interrupt once the games are done never cuts the report short.
  action.sa_flags = SA_RESTART;
  for (const int signal : kStoppingSignals) sigaction(signal, &action, nullptr);
  // A write past a file-size limit then fails with EFBIG, and a checkpoint's save takes the
  // path of any failed save, instead of the signal ending the process with the file unsaved.
  signal(SIGXFSZ, SIG_IGN);
  return interrupted;
}

void StopWithoutSignal() { interrupted.store(true, std::memory_order_relaxed); }

int CaughtSignal() { return caughtSignal.load(std::memory_order_relaxed); }

int InterruptedExitStatus() {
  const int signal = CaughtSignal();
  return signal != 0 ? 128 + signal : 1;
}

}  // namespace vantrel
