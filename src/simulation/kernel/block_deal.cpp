/*
 * Forwards eight seeds to the chosen kernel's entry, which writes the planes in place.
 */
#include "simulation/kernel/block_deal.h"

#include "simulation/kernel/kernel_entries.h"

namespace vantrel {

void DealEightPlanes(KernelIsa isa, const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]) {
  EntriesFor(isa).DealEight(seeds, planes);
}

}  // namespace vantrel
