#include "simulation/rules/fair_deck.h"

namespace vantrel {

std::string_view DeckKindName(DeckKind kind) {
  return kind == DeckKind::Uniform ? "uniform" : "legacy";
}

Deck FairDeal(std::uint32_t seed, std::int64_t game) {
  Deck deck = OrderedDeck();
  FairShuffle(deck, seed, game);
  return deck;
}

}  // namespace vantrel
