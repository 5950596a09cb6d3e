#pragma once
// A stretch of consecutive games of a run, played by one kernel: its figures, which add up in
// any order, and its first selected wins, which the run merges in game order.

#include <array>
#include <cstdint>

#include "simulation/kernel/kernel_isa.h"
#include "simulation/list/winning_deals.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/game_tally.h"

namespace vantrel {

// A won game that the detail filters select; its deal is dealt again from its seed when listed.
struct SelectedWin {
  std::int64_t Game = 0;  // 0-based within the run
  std::int64_t Strikes = 0;
  std::int32_t Cycles = 0;

  bool operator==(const SelectedWin&) const = default;
};

// At most the first kSavedDealSlots selected wins, in game order.
struct SelectedWins {
  std::array<SelectedWin, kSavedDealSlots> Wins{};
  std::int32_t Count = 0;

  bool operator==(const SelectedWins&) const = default;
};

struct GameRange {
  std::uint32_t RunSeed = 0;  // the seed before the run's first draw
  std::int64_t FirstGame = 0;
  std::int64_t Count = 0;
  std::int32_t StrikeLimit = 3;
  DetailFilters Filters;
  DeckKind Deck = DeckKind::Legacy;
};

// Games are dealt and played in blocks of this many, from the range's first game on; ranges
// whose sizes are multiples of it have no short block.
inline constexpr int kGamesPerBlock = 64;

// Plays the range and adds its figures to `tally`; appends its selected wins to `wins` while
// there is room. An `isa` this machine cannot run is refused (RequireKernelIsa).
void PlayGameRange(const GameRange& range, KernelIsa isa, GameTally& tally, SelectedWins& wins);

}  // namespace vantrel
