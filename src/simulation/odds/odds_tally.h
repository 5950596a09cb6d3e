#pragma once
// The figures of a stretch of deals under every strike limit at once.

#include <algorithm>
#include <array>
#include <cstdint>

#include "simulation/kernel/kernel.h"
#include "simulation/rules/game_tally.h"

namespace vantrel {

struct OddsTally {
  std::array<GameTally, kMaxStrikeLimit> Limits{};  // [L - 1] for limit L
  // False for the figures of a document written before the figures of the deals (the hits of
  // the first pass) were recorded: those are all 0 and say nothing, nor does a sum with them.
  bool DealFiguresKnown = true;

  friend bool operator==(const OddsTally&, const OddsTally&) = default;
};

void AddOddsTally(OddsTally& into, const OddsTally& from);

// Adds the counts to the figures of each limit.
void AddAllLimitsCounts(OddsTally& into, const AllLimitsCounts& counts);

}  // namespace vantrel
