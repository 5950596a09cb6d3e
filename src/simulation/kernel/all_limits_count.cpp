#include "simulation/kernel/all_limits_count.h"

namespace vantrel::kernel_detail {

void FlushCutWords(AllLimitsCounts& counts) {
  for (int limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const std::uint64_t word = counts.CutWords[limit];
    GameTally cut;
    cut.Losses = static_cast<std::int64_t>(word & 0xFFFF);
    cut.Moral = static_cast<std::int64_t>((word >> 16) & 0xFFFF);
    cut.LossCycles = static_cast<std::int64_t>(word >> 32);
    AddTally(counts.AtLimit[limit], cut);
  }
  counts.CutWords.fill(0);
}

}  // namespace vantrel::kernel_detail
