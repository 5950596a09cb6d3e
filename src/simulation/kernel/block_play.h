#pragma once
// The games of a block played from their planes to their ends, one at a time or two side by
// side. A pass is the same as in pass_play.h, with the game's state cut to what the next pass
// needs: the stock, the call row, the cards, the strikes still allowed (the game ends when none
// are), and the strikes and cycles as one word, so that one comparison ends a game.

#include <bit>
#include <cassert>
#include <cstdint>

#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

// Games dealt and played together; GameRange's kGamesPerBlock is the same (range_play.h checks).
inline constexpr int kBlockGames = 64;

// The strikes and cycles of a game as one word: strikes in the high half.
inline constexpr int kStrikesShift = 32;

// What a pass does to the strikes still allowed and to the counts, by table, so that the pass
// has no branch. Built for each range on its stack, where the tables are in reach of the stack
// pointer and need no register of their own.
struct GameEnds {
  std::int64_t AllowedAfterHit[64];  // [n] = the limit, and 0 when no card is left
  std::int64_t StrikeCost[64];       // [n] = 1, or past any limit for a multiple of 13 cards
  std::uint64_t CountsOfPass[65];    // [cards kept, 64 with the bits past the stock]
};

static_assert(kDeckSize < 64, "a stock and its padding fit one plane word");

constexpr GameEnds MakeGameEnds(std::int32_t strikeLimit) {
  GameEnds ends{};
  for (int n = 0; n < 64; ++n) {
    ends.AllowedAfterHit[n] = n == 0 ? 0 : strikeLimit;
    ends.StrikeCost[n] = n % kRanks == 0 ? std::int64_t{1} << 40 : 1;
  }
  for (int kept = 0; kept <= 64; ++kept)
    ends.CountsOfPass[kept] = 1 + (kept == 64 ? std::uint64_t{1} << kStrikesShift : 0);
  return ends;
}

struct LiveGame {
  RankPlanes Stock;
  std::int64_t Call64 = 0;  // 64 x the call offset, as CallRowAt takes it
  std::int64_t Cards = kDeckSize;
  std::int64_t Allowed = 0;  // strikes still allowed; the game is over at 0 or below
  std::uint64_t Counts = 0;  // strikes << 32 | cycles
};

struct GameOutcome {
  std::int32_t CardsLeft = 0;
  std::uint64_t Counts = 0;
};

inline LiveGame StartGame(const RankPlanes& stock, const GameEnds& ends) {
  return LiveGame{stock, 0, kDeckSize, ends.AllowedAfterHit[kDeckSize], 0};
}

// The strike count and the allowance after a pass: on a strike one fewer (none left with a
// multiple of 13 cards), after a hit the table's. A conditional move, because whether a pass
// hits is as good as random.
inline std::int64_t AllowedAfterPass(std::int64_t kept, std::int64_t afterStrike,
                                     std::int64_t afterHit) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm("cmp $64, %[kept]\n\tcmove %[strike], %[hit]"
      : [hit] "+r"(afterHit)
      : [kept] "r"(kept), [strike] "r"(afterStrike)
      : "cc");
  return afterHit;
#else
  return kept == 64 ? afterStrike : afterHit;
#endif
}

template <class Ops>
inline void PlayPass(LiveGame& game, const GameEnds& ends) {
  const std::uint64_t misses = MissesOfPass(game.Stock, CallRowAt(game.Call64));
  const auto kept = static_cast<std::int64_t>(std::popcount(misses));
  game.Call64 = kCallTables.NextCall[game.Call64 + game.Cards];
  Ops::RemoveHits(game.Stock, ~misses);
  game.Cards += kept - 64;
  game.Counts += ends.CountsOfPass[kept];
  game.Allowed = AllowedAfterPass(kept, game.Allowed - ends.StrikeCost[game.Cards],
                                  ends.AllowedAfterHit[game.Cards]);
}

inline GameOutcome OutcomeOf(const LiveGame& game) {
  return GameOutcome{static_cast<std::int32_t>(game.Cards), game.Counts};
}

// Needs a limit of at least 1 (a game plays its first pass unasked) and at most a block of games;
// the same for PlayTwoByTwo.
template <class Ops>
inline void PlayOneByOne(const RankPlanes* stocks, int count, const GameEnds& ends,
                         GameOutcome* outcomes) {
  assert(count >= 0 && count <= kBlockGames);
  assert(ends.AllowedAfterHit[kDeckSize] >= 1);
  for (int i = 0; i < count; ++i) {
    LiveGame game = StartGame(stocks[i], ends);
    do PlayPass<Ops>(game, ends);
    while (game.Allowed > 0);
    outcomes[i] = OutcomeOf(game);
  }
}

// Two games side by side, their passes interleaved so that the two dependence chains overlap.
// A slot whose game ends takes the next game of the block; the last game plays out alone.
template <class Ops>
inline void PlayTwoByTwo(const RankPlanes* stocks, int count, const GameEnds& ends,
                         GameOutcome* outcomes) {
  assert(count >= 0 && count <= kBlockGames);
  assert(ends.AllowedAfterHit[kDeckSize] >= 1);
  if (count < 2) return PlayOneByOne<Ops>(stocks, count, ends, outcomes);
  LiveGame a = StartGame(stocks[0], ends), b = StartGame(stocks[1], ends);
  int gameA = 0, gameB = 1, next = 2;
  for (;;) {
    PlayPass<Ops>(a, ends);
    PlayPass<Ops>(b, ends);
    if ((a.Allowed > 0) & (b.Allowed > 0)) [[likely]]
      continue;
    if (a.Allowed <= 0) {
      outcomes[gameA] = OutcomeOf(a);
      if (next == count) break;
      gameA = next++;
      a = StartGame(stocks[gameA], ends);
    }
    if (b.Allowed <= 0) {
      outcomes[gameB] = OutcomeOf(b);
      if (next == count) {
        gameB = gameA;
        b = a;
        break;
      }
      gameB = next++;
      b = StartGame(stocks[gameB], ends);
    }
  }
  // One game is left in `b` (with a's over and b's not, or with b's taken over from a); it may
  // already be over.
  while (b.Allowed > 0) PlayPass<Ops>(b, ends);
  outcomes[gameB] = OutcomeOf(b);
}

}  // namespace vantrel::kernel_detail
