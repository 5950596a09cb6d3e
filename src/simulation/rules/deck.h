#pragma once
// The card model: ranks 1..13 (Ace = 1, King = 13); suits play no part in the game.

#include <array>
#include <cstdint>

namespace vantrel {

using Rank = std::int32_t;

inline constexpr int kDeckSize = 52;
inline constexpr Rank kRanks = 13;

// Deck[0] is position 1, the top of the stock and the first card turned. During play the
// remaining stock occupies positions 1..n; anything above n is stale.
using Deck = std::array<Rank, kDeckSize>;

// Four ascending runs of 1..13, one per suit.
Deck OrderedDeck();

}  // namespace vantrel
