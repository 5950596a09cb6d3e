#include "simulation/rules/game_deal.h"

#include <algorithm>

#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {

std::uint32_t SeedBeforeGame(std::uint32_t runSeed, std::int64_t game) {
  return Advance(LcgJumpOf(static_cast<std::uint64_t>(game) * kDrawsPerDeal), runSeed);
}

std::int64_t DistinctDeals(DeckKind kind, std::int64_t games) {
  return kind == DeckKind::Legacy ? std::min(games, kDistinctDealsPerRun) : games;
}

Deck DealOfGame(std::uint32_t runSeed, std::int64_t game) {
  RandomSource source{SeedBeforeGame(runSeed, game)};
  return Shuffle(OrderedDeck(), source);
}

Deck DealOfGame(DeckKind kind, std::uint32_t runSeed, std::int64_t game) {
  return kind == DeckKind::Uniform ? FairDeal(runSeed, game) : DealOfGame(runSeed, game);
}

}  // namespace vantrel
