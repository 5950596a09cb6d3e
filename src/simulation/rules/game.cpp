#include "simulation/rules/game.h"

#include <algorithm>

namespace vantrel {

GameResult PlayFrom(PassState& state, std::int32_t strikeLimit) {
  Deck& deck = state.Cards;
  int n = state.CardsLeft;
  int pos = 1;
  bool hit = false;

  while (n > 0 && state.Consecutive < strikeLimit) {
    if (deck[pos - 1] == state.Call) {
      // The cards below close up; pos now addresses the card that followed the hit.
      std::copy(deck.begin() + pos, deck.begin() + n, deck.begin() + pos - 1);
      --n;
      hit = true;
      state.Consecutive = 0;
    } else {
      ++pos;
    }
    state.Call = state.Call == kRanks ? 1 : state.Call + 1;

    if (pos > n) {
      if (!hit) {
        ++state.Consecutive;
        if (n % kRanks == 0) state.Consecutive = strikeLimit;
        ++state.Strikes;
      }
      pos = 1;
      hit = false;
      ++state.Cycles;
    }
  }

  state.CardsLeft = n;
  return GameResult{n == 0, n, state.Strikes, state.Cycles};
}

GameResult PlayGame(Deck& deck, std::int32_t strikeLimit) {
  PassState state;
  state.Cards = deck;
  const GameResult result = PlayFrom(state, strikeLimit);
  deck = state.Cards;
  return result;
}

int FirstPassHits(const Deck& deck) {
  int hits = 0;
  for (int i = 0; i < kDeckSize; ++i) hits += deck[static_cast<std::size_t>(i)] == i % kRanks + 1;
  return hits;
}

}  // namespace vantrel
