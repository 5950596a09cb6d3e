#include "simulation/kernel/pass_play.h"

#include <cassert>

#include "simulation/kernel/kernel_entries.h"

namespace vantrel {

GameResult PlayFromByPasses(PassState& state, std::int32_t strikeLimit, KernelIsa isa) {
  const KernelEntries& entries = EntriesFor(isa);
  assert(state.CardsLeft >= 0 && state.CardsLeft <= kDeckSize);
  for (int i = 0; i < state.CardsLeft; ++i) assert(state.Cards[i] >= 1 && state.Cards[i] <= kRanks);
  return entries.PlayFromByPasses(state, strikeLimit);
}

}  // namespace vantrel
