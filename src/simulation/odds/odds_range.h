#pragma once
// A stretch of deals played under every strike limit at once by one kernel.

#include <cstdint>

#include "simulation/kernel/kernel.h"
#include "simulation/odds/odds_tally.h"
#include "simulation/rules/fair_deck.h"

namespace vantrel {

// Which deals deal i means.
struct OddsDeals {
  DeckKind Deck = DeckKind::Legacy;
  // Legacy decks from every state of the generator: deal i is dealt from the state i. Otherwise
  // deal i is game i of a run seeded Seed.
  bool Exhaustive = false;
  std::uint32_t Seed = 0;

  friend bool operator==(const OddsDeals&, const OddsDeals&) = default;
};

inline constexpr std::int64_t kLegacyStates = std::int64_t{1} << 32;

struct OddsRange {
  OddsDeals Deals;
  std::int64_t First = 0;
  std::int64_t Count = 0;
};

// The first seed of deal i under legacy dealing.
std::uint32_t LegacyFirstSeed(const OddsDeals& deals, std::int64_t deal);

// Deal i as the card-by-card rules deal it.
Deck OddsDeal(const OddsDeals& deals, std::int64_t deal);

// Plays the range and adds its figures to `tally`. KernelIsa::CardByCard deals card by card
// and plays each deal thirteen times, once per limit: the reference the others must equal.
void PlayOddsRange(const OddsRange& range, KernelIsa isa, OddsTally& tally);

// Plays the range into counts that AddAllLimitsCounts makes figures of: a thread that plays
// many ranges adds them up as counts and makes the figures once.
void PlayOddsRange(const OddsRange& range, KernelIsa isa, AllLimitsCounts& counts);

}  // namespace vantrel
