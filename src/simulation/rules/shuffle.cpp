#include "simulation/rules/shuffle.h"

#include <utility>

namespace vantrel {

void ShufflePass(Deck& deck, RandomSource& source) {
  for (int i = kDeckSize; i >= 1; --i) {
    const std::uint32_t j = 1 + Draw(source, static_cast<std::uint32_t>(i - 1));
    std::swap(deck[i - 1], deck[j - 1]);
  }
}

Deck Shuffle(const Deck& ordered, RandomSource& source) {
  Deck deal = ordered;
  for (int pass = 0; pass < 3; ++pass) ShufflePass(deal, source);
  return deal;
}

}  // namespace vantrel
