#pragma once
// A game played a whole pass at a time. Within a pass the card at stock index i meets the call
// (start + i) whatever was removed before it, because a removed card also used a call; so a pass
// is one comparison of the stock with the shifted calls, its hits leave in one compaction, and
// the next pass starts as many calls later as the pass had cards. The game can only end between
// passes, so the counts come out as the card-by-card rules give them.

#include <bit>
#include <cstdint>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_target.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/game.h"

namespace vantrel {

namespace kernel_detail {

// A game between passes, on bit planes.
struct PlaneGame {
  RankPlanes Stock;
  std::int32_t CardsLeft = kDeckSize;
  std::int32_t CallOffset = 0;  // the call next, minus one: 0..12
  std::int32_t Consecutive = 0;
  std::int64_t Strikes = 0;
  std::int32_t Cycles = 0;
};

// The strikes still allowed after a pass: the limit again after a hit, else one fewer, and none
// when a multiple of 13 cards is left (every later pass would pair the same cards with the same
// calls). Whether a pass hits is as good as random (a fifth to two fifths of the passes are
// strikes at limits 2 to 13), so this is a conditional move: left to itself the compiler
// branches on it.
inline std::int64_t StrikesLeftAfterPass(std::int64_t strikesLeft, std::int64_t hits,
                                         std::int64_t cardsBefore, std::int64_t strikeLimit) {
  std::int64_t left = (strikesLeft - 1) & kCallTables.StrikesLeftMask[cardsBefore];
#ifdef VANTREL_X86_ASM
  asm("test %[hits], %[hits]\n\tcmovnz %[limit], %[left]"
      : [left] "+r"(left)
      : [hits] "r"(hits), [limit] "r"(strikeLimit)
      : "cc");
#else
  left = hits != 0 ? strikeLimit : left;
#endif
  return left;
}

template <class Ops>
inline void PlayPasses(PlaneGame& game, std::int32_t strikeLimit) {
  RankPlanes stock = game.Stock;
  std::int64_t n = game.CardsLeft;
  std::int64_t call64 = 64 * std::int64_t{game.CallOffset};
  std::int64_t strikesLeft = std::int64_t{strikeLimit} - game.Consecutive;
  std::int64_t strikes = game.Strikes;
  std::int64_t cycles = game.Cycles;
  const std::int64_t limit = strikeLimit;
  while (n > 0 && strikesLeft > 0) {
    const std::uint64_t hits = ~MissesOfPass(stock, CallRowAt(call64));
    const auto hitCount = static_cast<std::int64_t>(std::popcount(hits));
    ++cycles;
    strikes += hitCount == 0;
    strikesLeft = StrikesLeftAfterPass(strikesLeft, hitCount, n, limit);
    call64 = kCallTables.NextCall[call64 + n];  // the pass turned n cards
    Ops::RemoveHits(stock, hits);
    n -= hitCount;
  }
  game = PlaneGame{stock,
                   static_cast<std::int32_t>(n),
                   static_cast<std::int32_t>(call64 / 64),
                   static_cast<std::int32_t>(limit - strikesLeft),
                   strikes,
                   static_cast<std::int32_t>(cycles)};
}

template <class Ops>
inline GameResult PlayStateByPasses(PassState& state, std::int32_t strikeLimit) {
  alignas(32) DeckWords ranks{};
  for (int i = 0; i < state.CardsLeft; ++i) ranks[i] = static_cast<std::uint32_t>(state.Cards[i]);
  PlaneGame game{Ops::Planes(ranks.data()), state.CardsLeft, state.Call - 1,
                 state.Consecutive,         state.Strikes,   state.Cycles};
  PlayPasses<Ops>(game, strikeLimit);
  for (int i = 0; i < game.CardsLeft; ++i) state.Cards[i] = RankAt(game.Stock, i);
  state.CardsLeft = game.CardsLeft;
  state.Call = game.CallOffset + 1;
  state.Consecutive = game.Consecutive;
  state.Strikes = game.Strikes;
  state.Cycles = game.Cycles;
  return GameResult{game.CardsLeft == 0, game.CardsLeft, game.Strikes, game.Cycles};
}

}  // namespace kernel_detail
}  // namespace vantrel
