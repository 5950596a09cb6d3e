#include "simulation/kernel/kernel.h"

#include <stdexcept>
#include <vector>

#include "simulation/kernel/cpu_features.h"
#include "simulation/kernel/kernel_list.h"

namespace vantrel {

std::span<const KernelIsa> AllKernelIsas() {
  static const std::vector<KernelIsa> isas = [] {
    std::vector<KernelIsa> all;
    for (const KernelRecord& record : KernelList()) all.push_back(record.Isa);
    return all;
  }();
  return isas;
}

bool KernelIsaSupported(KernelIsa isa) { return KernelRunsOn(isa, ThisProcessor()); }

void RequireKernelIsa(KernelIsa isa) {
  if (!KernelIsaSupported(isa)) throw std::invalid_argument(RefusalOn(isa, ThisProcessor()));
}

KernelIsa BestKernelIsa() {
  static const KernelIsa best = BestKernelOn(ThisProcessor());
  return best;
}

std::string_view KernelIsaName(KernelIsa isa) {
  const KernelRecord* record = RecordOf(isa);
  return record ? record->Name : "unknown";
}

std::optional<KernelIsa> KernelIsaNamed(std::string_view name) {
  for (const KernelRecord& record : KernelList())
    if (record.Name == name) return record.Isa;
  return std::nullopt;
}

void PlayGameRange(const GameRange& range, KernelIsa isa, GameTally& tally, SelectedWins& wins) {
  const KernelEntries& entries = EntriesFor(isa);
  // Each range plays into a tally of its own on the stack, so that threads share no hot lines.
  GameTally local;
  entries.PlayRange(range, local, wins);
  AddTally(tally, local);
}

void PlayAllLimitsRange(const AllLimitsRange& range, KernelIsa isa, AllLimitsCounts& counts) {
  EntriesFor(isa).PlayAllLimitsRange(range, counts);
}

}  // namespace vantrel
