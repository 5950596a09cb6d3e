#pragma once
// What every odds document must hold, whoever wrote it: figures that play can produce and a slice
// that is the shard it names. The reader of checkpoints and of merge's inputs refuses a document
// that fails, and merge checks the whole it writes, so that neither damage nor a contradiction
// reaches a table as if it were a result.

#include <cstdint>
#include <string>

#include "simulation/odds/odds_run.h"

namespace vantrel {

// The most passes a game under `limit` can make: 52 + 48 x min(limit - 1, 12), at most 628, so
// with at most 2^50 deals every sum of cycles stays below 2^60.
std::int64_t MaxCyclesPerGame(std::int32_t limit);

// Why `tally` cannot be the figures of `deals` deals played under every limit; empty when it can.
// Under each limit L, with R = min(L - 1, 12) the longest run of strikes a game survives:
// wins + losses = deals; losses under 10 cards left within the losses, and none under the limit
// 13; the distribution sums to the wins, its strikes weighted sum to the win strikes, and its
// first and last buckets holding wins are the fewest and most strikes; with H = win cycles - win
// strikes (the hit passes), wins <= H <= 52 x wins and win strikes <= R x (H - wins); no win
// with more than 48 x R strikes; loss cycles at least losses + L x (losses under 10 cards left);
// cycles within MaxCyclesPerGame(L) a game. Across the limits: a game won under a limit never
// reached its streak, so it is the same game, with the same figures, under every higher one;
// the wins that L adds over L - 1 are games with at least L - 1 strikes, and their figures obey
// the bounds of wins under L. docs/odds.md derives each bound from the rules.
// Where the figures of the deals are known, each limit holds the same, one bucket for every deal,
// and what the first pass makes of a game agrees with the wins (see FirstPassFault).
std::string OddsTallyFault(const OddsTally& tally, std::int64_t deals);

// Why `slice`, `done` of whose deals are played, is not the slice `index` of `count` over `total`
// deals; empty when it is.
std::string OddsShardFault(std::int64_t total, std::int64_t index, std::int64_t count,
                           const OddsSlice& slice, std::int64_t done);

}  // namespace vantrel
