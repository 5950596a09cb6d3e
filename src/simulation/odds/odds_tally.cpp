#include "simulation/odds/odds_tally.h"

namespace vantrel {

void AddOddsTally(OddsTally& into, const OddsTally& from) {
  for (int i = 0; i < kMaxStrikeLimit; ++i) AddTally(into.Limits[i], from.Limits[i]);
}

void FlushCutWords(AllLimitsCounts& counts) {
  for (int limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const std::uint64_t word = counts.CutWords[limit];
    GameTally cut;
    cut.Losses = static_cast<std::int64_t>(word & 0xFFFF);
    cut.Moral = static_cast<std::int64_t>((word >> 16) & 0xFFFF);
    cut.LossCycles = static_cast<std::int64_t>(word >> 32);
    AddTally(counts.CutLosses[limit], cut);
  }
  counts.CutWords.fill(0);
}

void AddAllLimitsCounts(OddsTally& into, const AllLimitsCounts& counts) {
  GameTally finals;  // FinalAbove[0..L-1], grown one limit at a time
  for (int limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    AddTally(finals, counts.FinalAbove[limit - 1]);
    AddTally(into.Limits[limit - 1], finals);
    AddTally(into.Limits[limit - 1], counts.CutLosses[limit]);
  }
}

}  // namespace vantrel
