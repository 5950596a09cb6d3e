#pragma once
// How many cards of a fairly shuffled deck meet their own rank in the first pass, exactly. Place
// i (from 0) of the first pass is called the rank i mod R + 1, so each rank is called at S
// places and has S cards: a deal's hits are the cards placed where their rank is called.

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <vector>

#include "simulation/rules/deck.h"
#include "simulation/rules/game_tally.h"

namespace vantrel {

using ExactCount = boost::multiprecision::cpp_int;

// [k]: the orders of the R x S distinct cards with exactly k hits, k = 0 to R x S; they add up
// to (R S)!. By inclusion and exclusion over the rook numbers of the board of cards against
// places they may hit: one full S x S block per rank, so its rook polynomial is the product of
// R copies of sum_j C(S, j)^2 j! x^j, and the orders with exactly k hits are
// sum_{j >= k} (-1)^(j - k) C(j, k) r_j (R S - j)!.
std::vector<ExactCount> FirstPassArrangements(int ranks, int suits);

// The chance of k first-pass hits for the 52-card deck, one for each bucket a tally counts (0 to
// 52 hits): the exact fraction to a double.
const std::array<double, kFirstPassHitBuckets>& FairFirstPassChances();

}  // namespace vantrel
