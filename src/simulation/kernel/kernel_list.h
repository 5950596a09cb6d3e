#pragma once
// The kernels, one record each, fastest first: the command line's names, the refusal, the
// default choice and the lists that tests and benchmarks try all read this one list.

#include <span>
#include <string>
#include <string_view>

#include "simulation/kernel/cpu_features.h"
#include "simulation/kernel/kernel_entries.h"
#include "simulation/kernel/kernel_ranges.h"

namespace vantrel {

struct KernelRecord {
  KernelIsa Isa;
  std::string_view Name;  // on the command line and in the documents
  // What it needs of the processor, as the refusal words it ("a processor with ..."); empty for
  // a kernel that runs on any.
  std::string_view Needs;
  bool (*RunsOn)(const CpuFeatures& cpu);
  // Whether it is the default where it runs: a kernel that runs but is not the first choice
  // leaves it to the next in the list.
  bool (*ChosenOn)(const CpuFeatures& cpu);
  const KernelEntries* Entries;  // null where this build has none of its code
};

// Fastest first.
std::span<const KernelRecord> KernelList();

// The record of `isa`; null for a value that names no kernel.
const KernelRecord* RecordOf(KernelIsa isa);

// Whether a processor with `cpu` runs the kernel in this build: its code is compiled in, the
// processor has what it needs, and what the whole build was compiled to assume.
bool KernelRunsOn(KernelIsa isa, const CpuFeatures& cpu);

// The first kernel of the list that runs and is chosen there; portable when none is.
KernelIsa BestKernelOn(const CpuFeatures& cpu);

// Why the kernel cannot run on `cpu`, as the refusal says it; empty when it can.
std::string RefusalOn(KernelIsa isa, const CpuFeatures& cpu);

// The entries of `isa`; throws std::invalid_argument with the refusal where this processor
// cannot run it.
const KernelEntries& EntriesFor(KernelIsa isa);

}  // namespace vantrel
