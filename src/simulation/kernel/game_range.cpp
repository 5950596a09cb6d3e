#include "simulation/kernel/game_range.h"

#include "simulation/kernel/kernel_entries.h"

namespace vantrel {

void PlayGameRange(const GameRange& range, KernelIsa isa, GameTally& tally, SelectedWins& wins) {
  const KernelEntries& entries = EntriesFor(isa);
  // Each range plays into a tally of its own on the stack, so that threads share no hot lines.
  GameTally local;
  entries.PlayRange(range, local, wins);
  AddTally(tally, local);
}

}  // namespace vantrel
