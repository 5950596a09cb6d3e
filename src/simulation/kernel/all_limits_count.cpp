#include "simulation/kernel/all_limits_count.h"

#include <algorithm>

namespace vantrel::kernel_detail {

namespace {

constexpr std::int64_t Field(std::uint64_t word, int shift, int bits) {
  return static_cast<std::int64_t>((word >> shift) & ((std::uint64_t{1} << bits) - 1));
}

// A word of losses into a tally's sums of losses.
void AddLossWord(GameTally& tally, std::uint64_t word) {
  tally.Losses += Field(word, 0, kCutMoralShift);
  tally.Moral += Field(word, kCutMoralShift, kCutCyclesShift - kCutMoralShift);
  tally.LossCycles += Field(word, kCutCyclesShift, 64 - kCutCyclesShift);
}

// A word of wins into a tally's sums of wins; their strikes are in its distribution already,
// and the extremes are those of the distribution.
void AddWinWord(GameTally& tally, std::uint64_t word) {
  if (word == 0) return;
  tally.Wins += Field(word, 0, kWinStrikesShift);
  tally.StrikeSum += Field(word, kWinStrikesShift, kWinCyclesShift - kWinStrikesShift);
  tally.WinCycles += Field(word, kWinCyclesShift, 64 - kWinCyclesShift);
  const auto& buckets = tally.Distribution;
  const auto won = [](std::int64_t count) { return count != 0; };
  const auto fewest = std::find_if(buckets.begin(), buckets.end(), won) - buckets.begin();
  const auto most = buckets.rend() - std::find_if(buckets.rbegin(), buckets.rend(), won) - 1;
  tally.MinStrikes = std::min<std::int64_t>(tally.MinStrikes, fewest);
  tally.MaxStrikes = std::max<std::int64_t>(tally.MaxStrikes, most);
}

}  // namespace

void FlushCutWords(AllLimitsCounts& counts) {
  for (int limit = 1; limit <= kMaxStrikeLimit; ++limit)
    AddLossWord(counts.AtLimit[limit], counts.CutWords[limit]);
  for (int streak = 0; streak <= kMaxStrikeLimit; ++streak) {
    AddLossWord(counts.FinalAbove[streak], counts.FinalLossWords[streak]);
    AddWinWord(counts.FinalAbove[streak], counts.FinalWinWords[streak]);
  }
  counts.CutWords.fill(0);
  counts.FinalLossWords.fill(0);
  counts.FinalWinWords.fill(0);
}

}  // namespace vantrel::kernel_detail
