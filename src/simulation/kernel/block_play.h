#pragma once
// The games of a block played from their planes to their ends, one at a time or two side by
// side. A pass is the same as in pass_play.h, with a game's state cut to what fits registers
// twice over: the four planes of its stock, a pointer to its call entry, and one word for
// everything else. The counts and the end of a game come from tables indexed by the cards, so a
// pass has no branch and one comparison ends a game.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "simulation/kernel/kernel_target.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

// Games dealt and played together; GameRange's kGamesPerBlock is the same (range_play.h checks).
inline constexpr int kBlockGames = 64;

// A game's word. Ten bits hold the strikes and the cycles of any game: between two hits come at
// most 12 strikes, so a game makes at most 12 + 52 x 13 + 1 = 689 passes.
//   bits  0-7   cards left (the low byte indexes the tables)
//   bits  8-17  strikes
//   bits 18-27  cycles
//   bits 28-31  unused
//   bits 32-35  the streak of strikes now
//   bit  36     over: won, or a strike with a multiple of 13 cards left
// Under limit L a game is over once its word is L << 32 or more: its streak reached L, or the
// bit above the streak is set.
using GameWord = std::uint64_t;

inline constexpr int kWordStrikesShift = 8;
inline constexpr int kWordCyclesShift = 18;
inline constexpr int kWordStreakShift = 32;
inline constexpr GameWord kWordOver = GameWord{1} << 36;
inline constexpr GameWord kWordFieldMask = 0x3FF;

static_assert(kDeckSize < 256 && 689 < 1024, "cards, strikes and cycles fit their fields");

constexpr std::int32_t WordCards(GameWord word) { return static_cast<std::int32_t>(word & 0xFF); }
constexpr std::int64_t WordStrikes(GameWord word) {
  return static_cast<std::int64_t>((word >> kWordStrikesShift) & kWordFieldMask);
}
constexpr std::int32_t WordCycles(GameWord word) {
  return static_cast<std::int32_t>((word >> kWordCyclesShift) & kWordFieldMask);
}
constexpr GameWord StartWord() { return kDeckSize; }
constexpr GameWord OverAtLimit(std::int32_t strikeLimit) {
  return static_cast<GameWord>(strikeLimit) << kWordStreakShift;
}

// What a pass adds to the word after a strike at n cards: a cycle, a strike and one more in the
// streak, and over at a multiple of 13. At 0 cards, the pass after a win, it only sets over: the
// emptied stock misses every call, so a hit never has to look at the cards it leaves (below).
constexpr GameWord AfterStrikeAt(int cards) {
  if (cards == 0) return kWordOver;
  return (GameWord{1} << kWordCyclesShift) + (GameWord{1} << kWordStrikesShift) +
         (GameWord{1} << kWordStreakShift) + (cards % kRanks == 0 ? kWordOver : 0);
}

// A hit keeps the low half of the word, one cycle more and its hits fewer cards: the streak and
// over bits above are cleared by the 32-bit sum. The cards never go below zero, so nothing
// borrows from the fields above.
inline constexpr std::int64_t kHitAddsToKept = (std::int64_t{1} << kWordCyclesShift) - 64;

// A call offset's row, the entry of the pass after one over n cards (Next[n] is the offset
// (c + n) mod 13), and AfterStrikeAt(n). A game holds a pointer to its entry, so that its tables
// need no base register of their own; AfterStrike is the same in every entry for that reason.
struct CallEntry {
  CallRow Calls;  // the Unused half aligns the entry
  const CallEntry* Next[64];
  GameWord AfterStrike[64];
};

struct CallEntries {
  CallEntry Entry[kRanks];
};

constexpr CallEntries MakeCallEntries(const CallEntry* first) {
  CallEntries entries{};
  for (int c = 0; c < kRanks; ++c) {
    entries.Entry[c].Calls = kCallTables.Rows[c];
    for (int n = 0; n < 64; ++n) {
      entries.Entry[c].Next[n] = first + (c + n) % kRanks;
      entries.Entry[c].AfterStrike[n] = AfterStrikeAt(n);
    }
  }
  return entries;
}

alignas(64) inline constexpr CallEntries kCallEntries = MakeCallEntries(kCallEntries.Entry);

// The play under every limit notes, for each streak, the word of the first pass that reached
// it: a game's cuts, [L] for the streak L, start empty (all ones), and each pass keeps the
// smaller of its word and the one at its streak. Words of one streak differ below it and grow
// with the cycles, so the smaller is the earlier. [0] takes the passes that hit. A streak is
// reached only after every shorter one, so the cuts not empty are [1..longest streak].
inline constexpr GameWord kNoCut = ~GameWord{0};
using GameCuts = GameWord[16];

// A slot of the play: the stock's planes, the call entry and the word.
struct LiveGame {
  RankPlanes Stock;
  const CallEntry* Entry = kCallEntries.Entry;
  GameWord Word = StartWord();
};

// The word after a pass: the strike's when all 64 bits were kept, else the hit's. A conditional
// move, because whether a pass hits is as good as random.
inline GameWord WordAfterPass(std::int64_t kept, GameWord afterStrike, GameWord afterHit) {
#ifdef VANTREL_X86_ASM
  asm("cmp $64, %[kept]\n\tcmove %[strike], %[hit]"
      : [hit] "+r"(afterHit)
      : [kept] "r"(kept), [strike] "r"(afterStrike)
      : "cc");
  return afterHit;
#else
  return kept == 64 ? afterStrike : afterHit;
#endif
}

// Without cuts the play keeps no record: the run's kernel.
struct NoCuts {
  static constexpr bool kNotes = false;
  static void Start(GameCuts&) {}
};

struct WithCuts {
  static constexpr bool kNotes = true;
  static void Start(GameCuts& cuts) {
    for (GameWord& cut : cuts) cut = kNoCut;
  }
};

inline void NoteCut(GameWord word, GameCuts& cuts) {
  GameWord& cut = cuts[(word >> kWordStreakShift) & 0xF];
  cut = std::min(cut, word);
}

template <class Ops, class Cuts>
inline void PlayPass(LiveGame& game, GameCuts& cuts) {
  const std::uint64_t misses = MissesOfPass(game.Stock, game.Entry->Calls);
  const auto kept = static_cast<std::int64_t>(std::popcount(misses));
  Ops::RemoveHits(game.Stock, ~misses);
  const GameWord word = game.Word;
  const std::uint64_t cards = static_cast<std::uint8_t>(word);
  game.Entry = game.Entry->Next[cards];
  game.Word = WordAfterPass(kept, word + game.Entry->AfterStrike[cards],
                            static_cast<std::uint32_t>(word + kHitAddsToKept + kept));
  if constexpr (Cuts::kNotes) NoteCut(game.Word, cuts);
}

// The games' ends as the counting takes them: the last word, and the cuts when noted (see
// all_limits_play.h).
template <class Cuts>
struct BlockOutcomes;

template <>
struct BlockOutcomes<NoCuts> {
  GameWord* Words;
  void Keep(int game, const LiveGame& live, const GameCuts&) const { Words[game] = live.Word; }
};

// The cuts of the two slots of a pair, in reach of one pointer.
struct PairCutContext {
  GameCuts CutsA;
  GameCuts CutsB;
};

// Plays a pass of each game until one of them (or both) is over; a kernel may bring a loop of
// its own for this (Ops::PlayPair).
template <class Ops, class Cuts>
inline void PlayPairUntilOneEnds(LiveGame& a, LiveGame& b, GameWord over, PairCutContext& context) {
  if constexpr (requires { Ops::template PlayPair<Cuts>(a, b, over, &context); }) {
    Ops::template PlayPair<Cuts>(a, b, over, &context);
  } else {
    do {
      PlayPass<Ops, Cuts>(a, context.CutsA);
      PlayPass<Ops, Cuts>(b, context.CutsB);
    } while (a.Word < over && b.Word < over);
  }
}

// Needs a limit of at least 1: a game plays its first pass unasked.
template <class Ops, class Cuts>
inline void PlayOneByOne(const RankPlanes* stocks, int count, GameWord over,
                         const BlockOutcomes<Cuts>& outcomes) {
  GameCuts cuts;
  for (int i = 0; i < count; ++i) {
    LiveGame game{stocks[i]};
    Cuts::Start(cuts);
    do PlayPass<Ops, Cuts>(game, cuts);
    while (game.Word < over);
    outcomes.Keep(i, game, cuts);
  }
}

// Two games side by side on from slots a and b (games gameA and gameB, the block's next game
// `next`), either of which may be over: a slot whose game ends takes the next game of the block;
// the last game plays out alone.
template <class Ops, class Cuts>
inline void PlayTwoByTwoOn(const RankPlanes* stocks, int count, GameWord over,
                           const BlockOutcomes<Cuts>& outcomes, LiveGame& a, LiveGame& b, int gameA,
                           int gameB, int next, PairCutContext& context) {
  GameCuts& cutsA = context.CutsA;
  GameCuts& cutsB = context.CutsB;
  for (;;) {
    if (a.Word >= over) {
      outcomes.Keep(gameA, a, cutsA);
      if (next == count) break;
      gameA = next++;
      a = LiveGame{stocks[gameA]};
      Cuts::Start(cutsA);
    }
    if (b.Word >= over) {
      outcomes.Keep(gameB, b, cutsB);
      if (next == count) {
        gameB = gameA;
        b = a;
        if constexpr (Cuts::kNotes)
          for (int streak = 0; streak <= kRanks; ++streak) cutsB[streak] = cutsA[streak];
        break;
      }
      gameB = next++;
      b = LiveGame{stocks[gameB]};
      Cuts::Start(cutsB);
    }
    PlayPairUntilOneEnds<Ops, Cuts>(a, b, over, context);
  }
  // One game is left in `b` (with a's over and b's not, or with b's taken over from a); it may
  // already be over.
  while (b.Word < over) PlayPass<Ops, Cuts>(b, cutsB);
  outcomes.Keep(gameB, b, cutsB);
}

// Two games side by side, their passes interleaved so that the two dependence chains overlap.
template <class Ops, class Cuts>
inline void PlayTwoByTwo(const RankPlanes* stocks, int count, GameWord over,
                         const BlockOutcomes<Cuts>& outcomes) {
  if (count < 2) return PlayOneByOne<Ops, Cuts>(stocks, count, over, outcomes);
  PairCutContext context;
  Cuts::Start(context.CutsA);
  Cuts::Start(context.CutsB);
  LiveGame a{stocks[0]}, b{stocks[1]};
  PlayTwoByTwoOn<Ops, Cuts>(stocks, count, over, outcomes, a, b, 0, 1, 2, context);
}

}  // namespace vantrel::kernel_detail
