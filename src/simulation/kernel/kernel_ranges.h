#pragma once
// What a kernel is given and what it gives back: a stretch of a run's games and its figures, and
// a stretch of deals played under every strike limit and its counts.

#include <array>
#include <cstdint>

#include "simulation/list/winning_deals.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/game_tally.h"

namespace vantrel {

// The kernels, each the same games by a different way of playing them (kernel_list.cpp).
enum class KernelIsa {
  CardByCard,  // the reference rules: Shuffle and PlayGame, card by card
  Portable,    // whole passes on bit planes, plain C++ on any architecture
  Avx2,        // AVX2 draws and planes; cards removed one at a time
  Avx2Pext,    // AVX2, and BMI2 pext to remove a pass's hits at once
  Avx512,      // AVX-512 F, BW, VBMI and VBMI2: 64 decks dealt at once, a pass in one register
};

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

// A stretch of consecutive games of a run: its figures add up in any order, and its first
// selected wins are merged by the run in game order.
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

// A stretch of deals, each played once under every strike limit.
struct AllLimitsRange {
  DeckKind Deck = DeckKind::Legacy;
  // Legacy decks: the seed before the first deal's draws, and whether each later deal starts
  // from the next state of the generator (seed + 1) rather than where the deal before ended.
  std::uint32_t FirstSeed = 0;
  bool EveryState = false;
  // Fair decks: deal i of the stretch is FairDeal(RunSeed, First + i).
  std::uint32_t RunSeed = 0;
  std::int64_t First = 0;
  std::int64_t Count = 0;
};

// Games counted once for all the limits they share. A game whose longest streak is s is lost at
// its cut under the limits 1..s and ends as its limit-13 game under s+1..13; that end goes once
// into FinalAbove[s], and the figures of limit L are AtLimit[L] plus FinalAbove[0..L-1].
struct AllLimitsCounts {
  std::array<GameTally, kMaxStrikeLimit + 1> FinalAbove{};
  // [L]: games counted under limit L alone: the losses cut at L (the card-by-card kernel, which
  // plays each limit on its own, counts all its games here).
  std::array<GameTally, kMaxStrikeLimit + 1> AtLimit{};
  // [L]: the cuts at L since the last flush into AtLimit, as words of three fields
  // (all_limits_count.h).
  alignas(64) std::array<std::uint64_t, 16> CutWords{};
  // [s]: the final ends of the games of longest streak s since the last flush into
  // FinalAbove[s], losses and wins apart, as words of three fields (all_limits_count.h); the
  // wins' strikes go straight into the distribution.
  std::array<std::uint64_t, kMaxStrikeLimit + 1> FinalLossWords{};
  std::array<std::uint64_t, kMaxStrikeLimit + 1> FinalWinWords{};
  FirstPassHitCounts FirstPassHits{};  // once per deal, for every limit (CountFirstPass)
};

static_assert(std::tuple_size_v<decltype(AllLimitsCounts::CutWords)> >= kMaxStrikeLimit + 1,
              "a cut word for each limit");

}  // namespace vantrel
