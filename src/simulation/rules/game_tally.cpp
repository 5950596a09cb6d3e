#include "simulation/rules/game_tally.h"

#include <ostream>

namespace vantrel {

void AddTally(GameTally& into, const GameTally& from) {
  into.Wins += from.Wins;
  into.Losses += from.Losses;
  into.Moral += from.Moral;
  into.WinCycles += from.WinCycles;
  into.LossCycles += from.LossCycles;
  into.StrikeSum += from.StrikeSum;
  into.MinStrikes = std::min(into.MinStrikes, from.MinStrikes);
  into.MaxStrikes = std::max(into.MaxStrikes, from.MaxStrikes);
  for (int i = 0; i < kStrikeBuckets; ++i) into.Distribution[i] += from.Distribution[i];
}

void PrintTo(const GameTally& tally, std::ostream* out) {
  *out << "{wins " << tally.Wins << ", losses " << tally.Losses << ", moral " << tally.Moral
       << ", win cycles " << tally.WinCycles << ", loss cycles " << tally.LossCycles
       << ", strike sum " << tally.StrikeSum << ", strikes " << tally.MinStrikes << ".."
       << tally.MaxStrikes << ", distribution";
  for (int i = 0; i < kStrikeBuckets; ++i)
    if (tally.Distribution[i] != 0) *out << " [" << i << "] " << tally.Distribution[i];
  *out << "}";
}

}  // namespace vantrel
