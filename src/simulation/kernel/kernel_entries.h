#pragma once
// Everything that is compiled once per instruction set, as one record of entry points per
// kernel. The public calls (PlayGameRange, PlayAllLimitsRange, DealEightPlanes,
// PlayFromByPasses, PlayAllLimitsOf) go through EntriesFor, which checks the machine first.
// A new instruction set adds its operations (kernel_ops.h), its name and CPU check
// (kernel_isa.*) and one stamped record in kernel_entries.cpp.

#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/all_limits_range.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/game_range.h"
#include "simulation/kernel/kernel_isa.h"
#include "simulation/rules/game.h"

namespace vantrel {

struct KernelEntries {
  void (*PlayRange)(const GameRange& range, GameTally& tally, SelectedWins& wins);
  void (*PlayAllLimitsRange)(const AllLimitsRange& range, AllLimitsCounts& counts);
  void (*DealEight)(const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]);
  GameResult (*PlayFromByPasses)(PassState& state, std::int32_t strikeLimit);
  AllLimitsGame (*PlayAllLimits)(const Deck& deck);
};

// The entries of `isa`; throws as RequireKernelIsa does when this machine cannot run it.
const KernelEntries& EntriesFor(KernelIsa isa);

}  // namespace vantrel
