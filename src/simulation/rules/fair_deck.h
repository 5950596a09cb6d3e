#pragma once
// A fairly shuffled deck: Fisher-Yates driven by PCG, each draw bounded without bias. A game's
// deck depends on the seed and the game number alone, so threads and slices of a run can deal
// any game without dealing the ones before it.

#include <cassert>
#include <cstdint>
#include <limits>
#include <pcg_random.hpp>
#include <string_view>
#include <utility>

#include "simulation/rules/deck.h"

namespace vantrel {

// How a run's decks are shuffled: as the program always has, or fairly.
enum class DeckKind { Legacy, Uniform };

std::string_view DeckKindName(DeckKind kind);  // "legacy", "uniform"

// An integer in 0..bound-1, every value equally likely, by Lemire's multiply-and-reject method
// ("Fast Random Integer Generation in an Interval", 2019): the high half of word x bound is the
// draw, and the 2^W mod bound lowest products that would make some draws more likely than
// others are drawn again. `Wide` holds the product of two words; bound must be 1 or more.
template <class Word, class Wide, class NextWord>
Word BoundedDraw(Word bound, NextWord& next) {
  assert(bound >= 1);
  static_assert(std::numeric_limits<Wide>::digits >= 2 * std::numeric_limits<Word>::digits);
  constexpr int kBits = std::numeric_limits<Word>::digits;
  Wide product = static_cast<Wide>(next()) * bound;
  auto low = static_cast<Word>(product);
  if (low < bound) {
    const auto rejected = static_cast<Word>(static_cast<Word>(Word{0} - bound) % bound);
    while (low < rejected) {
      product = static_cast<Wide>(next()) * bound;
      low = static_cast<Word>(product);
    }
  }
  return static_cast<Word>(product >> kBits);
}

// SplitMix64's finaliser (Steele, Lea and Flood, 2014): spreads nearby keys over the whole state.
constexpr std::uint64_t MixBits(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

// The generator of game `game` of a run seeded `seed`: a stream of its own per game, started
// from a state mixed from both, so that neighbouring games share neither stream nor state.
inline pcg32 FairDeckEngine(std::uint32_t seed, std::int64_t game) {
  const auto gameKey = static_cast<std::uint64_t>(game);
  return pcg32(MixBits(MixBits(seed) + gameKey), gameKey);
}

// Fisher-Yates on the ordered deck in cards[0..51]: position i (51 down to 1) swaps with a
// position drawn from 0..i, itself included. Works on any array of at least 52 ranks.
template <class Cards>
inline void FairShuffle(Cards& cards, std::uint32_t seed, std::int64_t game) {
  pcg32 engine = FairDeckEngine(seed, game);
  for (int i = kDeckSize - 1; i > 0; --i) {
    const auto j =
        BoundedDraw<std::uint32_t, std::uint64_t>(static_cast<std::uint32_t>(i + 1), engine);
    std::swap(cards[i], cards[j]);
  }
}

// The fair deal of game `game` (0-based) of a run seeded `seed`.
Deck FairDeal(std::uint32_t seed, std::int64_t game);

}  // namespace vantrel
