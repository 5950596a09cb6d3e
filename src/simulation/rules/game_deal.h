#pragma once
// The deal of a game of a run from the run's seed: game k is dealt from the seed 156 x k draws
// after the run's, so any game's deal is known without dealing the games before it.

#include <cstdint>

#include "simulation/rules/deck.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {

// Games of a run, and of runs in a row that carry the seed on, dealt before the deals repeat:
// the generator's period 2^32 over the power of two in the 156 = 4 x 39 draws per deal. Game
// k + 2^30 is dealt from the seed of game k.
inline constexpr std::int64_t kDistinctDealsPerRun =
    (std::int64_t{1} << 32) / (kDrawsPerDeal & -kDrawsPerDeal);
static_assert(kDistinctDealsPerRun == std::int64_t{1} << 30);

// The distinct deals among `games` games since a reset: at most 2^30 for the legacy shuffle; a
// fair deal is keyed by its game number, so every game is one.
std::int64_t DistinctDeals(DeckKind kind, std::int64_t games);

// The seed before the first draw of game `game` (0-based) of a run.
std::uint32_t SeedBeforeGame(std::uint32_t runSeed, std::int64_t game);

// The deal of game `game` of a run, dealt by the card-by-card shuffle.
Deck DealOfGame(std::uint32_t runSeed, std::int64_t game);

// The deal of game `game` of a run with decks of `kind`: a fair deal is a function of the seed
// and the game alone.
Deck DealOfGame(DeckKind kind, std::uint32_t runSeed, std::int64_t game);

}  // namespace vantrel
