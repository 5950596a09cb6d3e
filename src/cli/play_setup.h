#pragma once
// What every command that plays sets up from its PlayOptions: the seed and the run's control.

#include <cstdint>
#include <optional>

#include "cli/shared_options.h"
#include "simulation/run/run_control.h"

namespace vantrel {

// The seed given, or one read from the clock and printed on stderr as "seed: N", so that the
// run can be repeated.
std::uint32_t SeedOrClock(const std::optional<std::uint32_t>& seed);

// The threads asked for, stopped by Ctrl-C, SIGTERM or SIGHUP (the handler is installed here).
// The caller adds its progress.
RunControl InterruptibleControl(const PlayOptions& play);

}  // namespace vantrel
