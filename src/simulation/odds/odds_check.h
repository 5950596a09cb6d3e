#pragma once
// What every odds document must hold, whoever wrote it: figures that play can produce and a slice
// that is the shard it names. The reader of checkpoints and of merge's inputs refuses a document
// that fails, and merge checks the whole it writes, so that neither damage nor a contradiction
// reaches a table as if it were a result.

#include <cstdint>
#include <string>

#include "simulation/odds/odds_run.h"

namespace vantrel {

// A game makes fewer than 2^10 passes (see kMaxGamesSinceReset), so no sum of cycles passes
// this many per game; with at most 2^50 deals every sum stays below 2^60.
inline constexpr std::int64_t kMaxCyclesPerGame = (std::int64_t{1} << 10) - 1;

// Why `tally` cannot be the figures of `deals` deals played under every limit; empty when it can.
// Under each limit: wins + losses = deals; losses under 10 cards left within the losses; the
// distribution sums to the wins, its strikes weighted sum to the win strikes, and its first and
// last buckets holding wins are the fewest and most strikes; cycles within kMaxCyclesPerGame a
// game. Across the limits the wins never fall as the limit rises: a game won under a limit never
// reached its streak, so it is the same game, and won, under every higher one. Where the figures
// of the deals are known, each limit holds the same, one bucket for every deal, and what the
// first pass makes of a game agrees with the wins (see FirstPassFault).
std::string OddsTallyFault(const OddsTally& tally, std::int64_t deals);

// Why `slice`, `done` of whose deals are played, is not the slice `index` of `count` over `total`
// deals; empty when it is.
std::string OddsShardFault(std::int64_t total, std::int64_t index, std::int64_t count,
                           const OddsSlice& slice, std::int64_t done);

}  // namespace vantrel
