#pragma once
// A kernel's entry points: everything that is compiled once per instruction set, as one record.
// Each kernel's record is stamped in kernel_list.cpp; the face (kernel.h) and the testing calls
// (kernel_testing.h) reach them through EntriesFor, which checks the machine first.

#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/game.h"

namespace vantrel {

struct KernelEntries {
  void (*PlayRange)(const GameRange& range, GameTally& tally, SelectedWins& wins);
  void (*PlayAllLimitsRange)(const AllLimitsRange& range, AllLimitsCounts& counts);
  void (*DealEight)(const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]);
  GameResult (*PlayFromByPasses)(PassState& state, std::int32_t strikeLimit);
  AllLimitsGame (*PlayAllLimits)(const Deck& deck);
};

}  // namespace vantrel
