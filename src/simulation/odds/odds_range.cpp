#include "simulation/odds/odds_range.h"

#include <algorithm>

#include "simulation/rules/game_deal.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {

std::uint32_t LegacyFirstSeed(const OddsDeals& deals, std::int64_t deal) {
  return deals.Exhaustive ? static_cast<std::uint32_t>(deal) : SeedBeforeGame(deals.Seed, deal);
}

Deck OddsDeal(const OddsDeals& deals, std::int64_t deal) {
  if (deals.Deck == DeckKind::Uniform) return FairDeal(deals.Seed, deal);
  RandomSource source{LegacyFirstSeed(deals, deal)};
  return Shuffle(OrderedDeck(), source);
}

void PlayOddsRange(const OddsRange& range, KernelIsa isa, AllLimitsCounts& counts) {
  const OddsDeals& deals = range.Deals;
  const AllLimitsRange played{deals.Deck,       LegacyFirstSeed(deals, range.First),
                              deals.Exhaustive, deals.Seed,
                              range.First,      range.Count};
  PlayAllLimitsRange(played, isa, counts);
}

void PlayOddsRange(const OddsRange& range, KernelIsa isa, OddsTally& tally) {
  // Counts of their own on the stack (about 140 KB), so that threads share no hot lines.
  AllLimitsCounts counts;
  PlayOddsRange(range, isa, counts);
  AddAllLimitsCounts(tally, counts);
}

}  // namespace vantrel
