#pragma once

#include "simulation/rules/deck.h"
#include "simulation/rules/random_source.h"

namespace vantrel {

// Draws a deal consumes: three passes of 52 swaps.
inline constexpr int kDrawsPerDeal = 3 * kDeckSize;

// One pass: i runs from 52 down to 1, swapping position i with 1 + Draw(i - 1).
void ShufflePass(Deck& deck, RandomSource& source);

// Three passes of i = 52 down to 1, each swapping position i with 1 + Draw(i - 1). For i >= 2 the
// partner always lies above i (never i itself); i = 1 swaps with itself but still uses a draw.
// `ordered` is left unchanged.
Deck Shuffle(const Deck& ordered, RandomSource& source);

}  // namespace vantrel
