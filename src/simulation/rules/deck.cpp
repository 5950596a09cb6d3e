#include "simulation/rules/deck.h"

namespace vantrel {

Deck OrderedDeck() {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = i % kRanks + 1;
  return deck;
}

}  // namespace vantrel
