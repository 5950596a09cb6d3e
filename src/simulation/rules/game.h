#pragma once
// The rules of one deal played to its end.

#include <array>
#include <cstdint>

#include "simulation/rules/deck.h"

namespace vantrel {

// A won game has at most 48 x 12 strikes: no strike pass survives with 52, 39, 26 or 13 cards
// left, and with any other stock size thirteen passes try every alignment of calls, so at most
// twelve strikes come in a row before a hit. One bucket per possible count, whatever the limit.
inline constexpr int kMaxWinStrikes = 48 * 12;
inline constexpr int kStrikeBuckets = kMaxWinStrikes + 1;

// The highest strike limit played: a higher limit wins the same games.
inline constexpr std::int32_t kMaxStrikeLimit = kRanks;

// Reset value of the fewest strikes to win: stands for "no win yet".
inline constexpr std::int64_t kNoWinMinStrikes = 1000000;

using StrikeDistribution = std::array<std::int64_t, kStrikeBuckets>;

struct GameResult {
  bool Won = false;            // the stock was emptied
  std::int32_t CardsLeft = 0;  // 0..52
  std::int64_t Strikes = 0;    // passes without a hit over the whole game
  std::int32_t Cycles = 0;     // passes made, the last one included

  bool operator==(const GameResult&) const = default;
};

// A game between two passes: the stock in Cards[0..CardsLeft-1] and the rank called next.
struct PassState {
  Deck Cards{};
  std::int32_t CardsLeft = kDeckSize;
  Rank Call = 1;
  std::int32_t Consecutive = 0;  // strikes in a row so far
  std::int64_t Strikes = 0;
  std::int32_t Cycles = 0;
};

// Plays on from `state` card by card until the stock is empty or `strikeLimit` strikes come in
// a row. The call runs 1..13 and on without restarting at a new pass and advances after every
// card, the last one included; a hit leaves the stock. A strike pass with a multiple of 13 cards
// left loses at once, because every later pass would pair the same cards with the same calls.
GameResult PlayFrom(PassState& state, std::int32_t strikeLimit);

// Plays a deal from its first card; `deck` is a working copy that the game consumes.
GameResult PlayGame(Deck& deck, std::int32_t strikeLimit);

// The hits of a deal's first pass, 0..52. Every card of the first pass is turned once and the
// call advances with each, so the card at index i meets the call i mod 13 + 1 whatever the
// cards before it did: a property of the deal alone, the same under every limit.
int FirstPassHits(const Deck& deck);

}  // namespace vantrel
