#include "cli/play_setup.h"

#include <iostream>

#include "cli/interrupt.h"
#include "simulation/rules/random_source.h"

namespace vantrel {

std::uint32_t SeedOrClock(const std::optional<std::uint32_t>& seed) {
  if (seed) return *seed;
  RandomSource clock;
  SeedFromClock(clock);
  std::cerr << "seed: " << clock.Seed << '\n';
  return clock.Seed;
}

RunControl InterruptibleControl(const PlayOptions& play) {
  RunControl control;
  control.Threads = play.Threads;
  control.Kernel = play.Kernel;
  control.StopRequested = &CatchInterrupt();
  return control;
}

}  // namespace vantrel
