/*
 * Unpacks the cut words into each limit's tally, and passes ranges to the chosen kernel's entry.
 */
#include "simulation/kernel/all_limits_range.h"

#include "simulation/kernel/kernel_entries.h"

namespace vantrel {

void FlushCutWords(AllLimitsCounts& counts) {
  for (int limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    // For example, 0x0000001900010002 holds 2 losses, 1 of them under ten cards, and 25 cycles.
    const std::uint64_t word = counts.CutWords[limit];
    GameTally cut;
    cut.Losses = static_cast<std::int64_t>(word & 0xFFFF);
    cut.Moral = static_cast<std::int64_t>((word >> 16) & 0xFFFF);
    cut.LossCycles = static_cast<std::int64_t>(word >> 32);
    AddTally(counts.AtLimit[limit], cut);
  }
  // Otherwise the next flush would count these games again.
  counts.CutWords.fill(0);
}

void PlayAllLimitsRange(const AllLimitsRange& range, KernelIsa isa, AllLimitsCounts& counts) {
  EntriesFor(isa).PlayAllLimitsRange(range, counts);
}

}  // namespace vantrel
