#pragma once
// A game played a whole pass at a time. Within a pass the card at stock index i meets the call
// (start + i) whatever was removed before it, because a removed card also used a call; so a pass
// is one comparison of the stock with the shifted calls, its hits leave in one compaction, and
// the next pass starts as many calls later as the pass had cards. The game can only end between
// passes, so the counts come out as the card-by-card rules give them.

#include <array>
#include <bit>
#include <cstdint>

#include "simulation/game.h"
#include "simulation/kernel_isa.h"
#include "simulation/rank_planes.h"

namespace vantrel {

// A game between passes, on bit planes.
struct PlaneGame {
  RankPlanes Stock;
  std::int32_t CardsLeft = kDeckSize;
  std::int32_t CallOffset = 0;  // the call next, minus one: 0..12
  std::int32_t Consecutive = 0;
  std::int64_t Strikes = 0;
  std::int32_t Cycles = 0;
};

constexpr std::array<std::uint8_t, 65> MakeMod13() {
  std::array<std::uint8_t, 65> table{};
  for (int i = 0; i < 65; ++i) table[i] = static_cast<std::uint8_t>(i % kRanks);
  return table;
}

// x mod 13 for x = call offset + stock size <= 64.
inline constexpr std::array<std::uint8_t, 65> kMod13 = MakeMod13();

// Bit n is set for the stock sizes 13, 26, 39 and 52.
inline constexpr std::uint64_t kMultiplesOf13 =
    std::uint64_t{1} << 13 | std::uint64_t{1} << 26 | std::uint64_t{1} << 39 | std::uint64_t{1} << 52;

template <class Ops>
inline void PlayPasses(PlaneGame& game, std::int32_t strikeLimit) {
  RankPlanes stock = game.Stock;
  std::int32_t n = game.CardsLeft;
  std::int32_t call = game.CallOffset;
  std::int32_t consecutive = game.Consecutive;
  std::int64_t strikes = game.Strikes;
  std::int32_t cycles = game.Cycles;
  while (n > 0 && consecutive < strikeLimit) {
    const std::uint64_t live = (std::uint64_t{1} << n) - 1;
    const std::uint64_t hits = HitsOfPass(stock, call, live);
    // Whether a pass hits is as good as random, so the counts are kept without branches.
    const std::int32_t strike = hits == 0;
    // A strike with a multiple of 13 cards left would repeat forever: the game is lost now.
    const std::int32_t lostNow = strike & static_cast<std::int32_t>((kMultiplesOf13 >> n) & 1);
    ++cycles;
    call = kMod13[call + n];
    strikes += strike;
    consecutive = (consecutive + 1) & -strike;
    consecutive += (strikeLimit - consecutive) & -lostNow;
    Ops::RemoveHits(stock, hits, live);
    n -= std::popcount(hits);
  }
  game = PlaneGame{stock, n, call, consecutive, strikes, cycles};
}

// PlayFrom through a whole-pass kernel: the same result and the same state afterwards (stock
// positions past CardsLeft aside). Ranks must be 1..13.
GameResult PlayFromByPasses(PassState& state, std::int32_t strikeLimit, KernelIsa isa);

}  // namespace vantrel
