#include "simulation/rules/game_tally.h"

#include <ostream>
#include <stdexcept>

namespace vantrel {

void AddTally(GameTally& into, const GameTally& from) {
  // Played figures stay far below 2^63 (kMaxGamesSinceReset); only figures read from a file can
  // come near, and those are refused rather than wrapped around.
  const auto add = [](std::int64_t& sum, std::int64_t more) {
    if (__builtin_add_overflow(sum, more, &sum))
      throw std::overflow_error("a sum of the figures passes 2^63");
  };
  add(into.Wins, from.Wins);
  add(into.Losses, from.Losses);
  add(into.Moral, from.Moral);
  add(into.WinCycles, from.WinCycles);
  add(into.LossCycles, from.LossCycles);
  add(into.StrikeSum, from.StrikeSum);
  into.MinStrikes = std::min(into.MinStrikes, from.MinStrikes);
  into.MaxStrikes = std::max(into.MaxStrikes, from.MaxStrikes);
  for (int i = 0; i < kStrikeBuckets; ++i) add(into.Distribution[i], from.Distribution[i]);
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
