/*
 * Plays one deck through the entry that EntriesFor returns for the instruction set.
 */
#include "simulation/kernel/all_limits_play.h"

#include "simulation/kernel/kernel_entries.h"

namespace vantrel {

AllLimitsGame PlayAllLimitsOf(const Deck& deck, KernelIsa isa) {
  return EntriesFor(isa).PlayAllLimits(deck);
}

}  // namespace vantrel
