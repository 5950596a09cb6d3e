#pragma once
// The kernels that play the games, as the run, the odds, the command line and the window see
// them: which ones there are, which this machine runs and which it runs fastest, and the two
// calls that play a stretch of games with one. Each kernel plays the same games; the instruction
// set is chosen once at run time from the processor, so that one build runs on every x86-64 and
// still uses AVX2, BMI2 and AVX-512 where they exist.

#include <optional>
#include <span>
#include <string_view>

#include "simulation/kernel/kernel_ranges.h"

namespace vantrel {

// Every kernel, fastest first.
std::span<const KernelIsa> AllKernelIsas();

// Whether this build and this processor can run the kernel: its instructions are compiled in,
// the processor has them, and it has every instruction the whole build was compiled to assume.
bool KernelIsaSupported(KernelIsa isa);

// Throws std::invalid_argument, naming the kernel and what it needs, unless KernelIsaSupported:
// running it would stop the program on an illegal instruction.
void RequireKernelIsa(KernelIsa isa);

// The fastest supported kernel: AVX-512 where the processor has it, then AVX2 with pext. pext is
// left out on AMD processors before Zen 3, which run it in microcode.
KernelIsa BestKernelIsa();

std::string_view KernelIsaName(KernelIsa isa);

// The kernel of that name (KernelIsaName); nothing for a name of none.
std::optional<KernelIsa> KernelIsaNamed(std::string_view name);

// Plays the range and adds its figures to `tally`; appends its selected wins to `wins` while
// there is room. An `isa` this machine cannot run is refused (RequireKernelIsa).
void PlayGameRange(const GameRange& range, KernelIsa isa, GameTally& tally, SelectedWins& wins);

// Plays the range and adds it to `counts`. KernelIsa::CardByCard deals card by card and plays
// each deal thirteen times, once per limit: the reference the others must equal. An `isa` this
// machine cannot run is refused (RequireKernelIsa).
void PlayAllLimitsRange(const AllLimitsRange& range, KernelIsa isa, AllLimitsCounts& counts);

}  // namespace vantrel
