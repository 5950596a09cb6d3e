#pragma once
// Games played with the stock in one 512-bit register, one rank a byte, zero past its cards. A
// pass is the compare of the stock with the calls of the pass (a row like rank_planes.h's, in
// bytes), which gives the cards it keeps as a mask, and a compress of those cards to the bottom,
// which leaves zeros above them. The compare -> mask -> compress chain is the whole pass's
// latency and the next pass waits on it, so several games run side by side, and the next pass's
// call row is loaded while this one is played.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/x86/wide_call_rows.h"
#include "simulation/kernel/x86/wide_deal.h"
#include "simulation/kernel/x86/wide_pass.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

// Games side by side in a block: five keep the chain from one pass to the next busy (three left
// it waiting on the compress and the loads), and the assembly plays five (wide_pass.h).
inline constexpr int kWideSlots = 5;
#ifdef VANTREL_X86_ASM
static_assert(kWideSlots == kWideAsmSlots, "the assembly plays the blocks");
#endif

// A game between passes: its stock, the call row and the place of its next pass, and its word
// (block_play.h), which ends it and which the counting reads.
struct WideGame {
  __m512i Stock;
  __m512i Calls;
  std::int64_t Place = kDeckSize;
  GameWord Word = StartWord();
};

VANTREL_TARGET_AVX512 inline __m512i WideCallRow(std::int64_t place) {
  return _mm512_load_si512(reinterpret_cast<const char*>(kWideCallRows.Row) + (place & ~63));
}

VANTREL_TARGET_AVX512 inline WideGame StartWideGame(const DeckBytes& deck) {
  return WideGame{_mm512_load_si512(deck), WideCallRow(0), kDeckSize, StartWord()};
}

// One pass, as PlayPass in block_play.h: the word of a strike, or of a hit that keeps `kept`.
VANTREL_TARGET_AVX512 inline void PlayWidePass(WideGame& game) {
  const __mmask64 kept = _mm512_cmpneq_epi8_mask(game.Stock, game.Calls);
  game.Stock = _mm512_maskz_compress_epi8(kept, game.Stock);
  const std::int64_t next = kWideCallRows.AfterPass[game.Place];
  game.Calls = WideCallRow(next);
  const auto keptCount = static_cast<std::int64_t>(std::popcount(_cvtmask64_u64(kept)));
  const GameWord word = game.Word;
  game.Word = WordAfterPass(keptCount, word + kWideCallRows.AfterStrike[game.Place],
                            static_cast<std::uint32_t>(word + kHitAddsToKept + keptCount));
  game.Place = next + keptCount - 64;
}

// A game's cuts (block_play.h) in one register, a 32-bit lane a streak, so that a note is a
// broadcast and a masked minimum rather than a load and a store at an index, and the longest
// streak a compare and a count. A cut needs only the word's low half: the counting and the
// results read its cards, strikes and cycles alone, and within a streak's lane the cycles, the
// highest field of the low half, grow every pass, so the first word noted is still the smallest.
// A lane never reached stays all ones, and widened with its sign it is kNoCut.
struct WideCuts {
  __m512i Lanes;
};

static_assert(kWordStrikesShift + 10 == kWordCyclesShift && kWordCyclesShift + 10 == 28 &&
                  kWordStreakShift == 32,
              "cards, strikes and cycles fill the word's low 28 bits, the cycles highest, and "
              "bits 28-31 are zero: a cut's lane orders by the cycles, and sign-extends as zero");

VANTREL_TARGET_AVX512 inline WideCuts StartWideCuts() { return WideCuts{_mm512_set1_epi32(-1)}; }

VANTREL_TARGET_AVX512 inline void NoteWideCut(GameWord word, WideCuts& cuts) {
  const auto at = static_cast<__mmask16>(1u << ((word >> kWordStreakShift) & 0xF));
  const __m512i noted = _mm512_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(word)));
  cuts.Lanes = _mm512_mask_min_epu32(cuts.Lanes, at, cuts.Lanes, noted);
}

// The cuts of streaks 0-7 and 8-15 as words, kNoCut where not reached (the lanes' sign widened:
// a reached cut has bit 31 clear), and the streaks reached.
struct WideCutWords {
  __m512i Low;
  __m512i High;
  std::uint32_t Reached;
};

// (The zero-masked forms keeping every lane are the plain instructions; the plain intrinsics
// trip a false uninitialised warning in GCC 12, see wide_deal.h.)
VANTREL_TARGET_AVX512 inline WideCutWords WidenWideCuts(const WideCuts& cuts) {
  const __m256i low = _mm512_maskz_extracti64x4_epi64(0xF, cuts.Lanes, 0);
  const __m256i high = _mm512_maskz_extracti64x4_epi64(0xF, cuts.Lanes, 1);
  return WideCutWords{_mm512_maskz_cvtepi32_epi64(0xFF, low),
                      _mm512_maskz_cvtepi32_epi64(0xFF, high),
                      _mm512_cmpneq_epu32_mask(cuts.Lanes, _mm512_set1_epi32(-1))};
}

// A game's end as the counting takes it: the last word, and the cuts when noted.
VANTREL_TARGET_AVX512 inline void KeepWideEnd(const BlockOutcomes<NoCuts>& outcomes, int game,
                                              const WideGame& end, const WideCuts&) {
  outcomes.Words[game] = end.Word;
}

VANTREL_TARGET_AVX512 inline void KeepWideEnd(const BlockOutcomes<WithCuts>& outcomes, int game,
                                              const WideGame& end, const WideCuts& cuts) {
  AllLimitsGame& kept = outcomes.Games[game];
  kept.Final = end.Word;
  const WideCutWords words = WidenWideCuts(cuts);
  _mm512_storeu_si512(kept.Cut.data(), words.Low);
  _mm512_storeu_si512(kept.Cut.data() + 8, words.High);
  kept.LongestStreak = std::popcount(words.Reached & ~1u);  // [0] takes the hits
}

// A slot with no game left to play: at the idle place (wide_call_rows.h) its empty stock misses
// every call and its word stays 0, so it never ends, and its passes cost the others nothing but
// their instructions.
VANTREL_TARGET_AVX512 inline WideGame IdleWideGame() {
  return WideGame{_mm512_setzero_si512(), WideCallRow(kIdlePlace), kIdlePlace, 0};
}

// Rounds of a pass of every slot until a slot's word reaches `over` (none if one has), and
// that slot, the first if several; with cuts each pass notes its word under its streak.
template <class Cuts, int kSlots>
VANTREL_TARGET_AVX512 inline int PlayWideUntilAnEnd(WideGame (&slot)[kSlots],
                                                    WideCuts (&cuts)[kSlots], GameWord over) {
  for (;;) {
#pragma GCC unroll 8
    for (int s = 0; s < kSlots; ++s)
      if (slot[s].Word >= over) return s;
#pragma GCC unroll 8
    for (int s = 0; s < kSlots; ++s) {
      PlayWidePass(slot[s]);
      if constexpr (Cuts::kNotes) NoteWideCut(slot[s].Word, cuts[s]);
    }
  }
}

#ifdef VANTREL_X86_ASM
// The first five games of a block's `games` in its slots, and the state that the assembly
// starts from.
VANTREL_TARGET_AVX512 inline WidePlayState StartFiveWide(const DeckBytes* decks, int games,
                                                         GameWord* endWords, void* endCuts,
                                                         WideGame (&slot)[kWideAsmSlots]) {
  WidePlayState state{decks, endWords, endCuts, 0, games, {}, 0};
  for (int s = 0; s < kWideAsmSlots; ++s) {
    state.Game[s] = state.Next;
    slot[s] = state.Next < games ? StartWideGame(state.Decks[state.Next++]) : IdleWideGame();
  }
  state.Playing = state.Next;
  return state;
}

// Five slots in assembly (wide_pass.h), 64 games at a time: the games' ends are kept at their
// indices as they come, and handed to the counting after them.
template <class Cuts>
VANTREL_TARGET_AVX512 inline void PlayFiveWide(const DeckBytes* decks, int count, GameWord over,
                                               const BlockOutcomes<Cuts>& outcomes) {
  WideGame slot[kWideAsmSlots];
  GameWord endWords[kBlockGames];
  WideCuts endCuts[Cuts::kNotes ? kBlockGames : 1];
  static_assert(sizeof(WideCuts) == 64, "the assembly keeps a game's cuts in 64 bytes");
  for (int first = 0; first < count; first += kBlockGames) {
    const int games = std::min(kBlockGames, count - first);
    WidePlayState state = StartFiveWide(decks + first, games, endWords, endCuts, slot);
    PlayWideBlockAsm<Cuts::kNotes>(slot, state, over);
    for (int g = 0; g < games; ++g) {
      WideGame end;
      end.Word = endWords[g];
      KeepWideEnd(outcomes, first + g, end, endCuts[Cuts::kNotes ? g : 0]);
    }
  }
}

// A block of at most 64 games (at least one) in five slots in assembly, the loop sweeping the
// next block's deal (`sweep`, begun) after each round until its sweeps or the block's games are
// over; the sweeps left are the caller's (FinishRowSweeps).
template <class Cuts>
VANTREL_TARGET_AVX512 inline void PlayFiveWideSweeping(const DeckBytes* decks, int count,
                                                       GameWord over,
                                                       const BlockOutcomes<Cuts>& outcomes,
                                                       WideSweep& sweep, WideDeal& deal) {
  WideGame slot[kWideAsmSlots];
  GameWord endWords[kBlockGames];
  WideCuts endCuts[Cuts::kNotes ? kBlockGames : 1];
  WidePlayState state = StartFiveWide(decks, count, endWords, endCuts, slot);
  WideSweepCursor cursor = CursorOfWideSweep(sweep, deal);
  PlayWideBlockSweepingAsm<Cuts::kNotes>(slot, state, over, cursor);
  SweepAtWideCursor(cursor, sweep);
  for (int g = 0; g < count; ++g) {
    WideGame end;
    end.Word = endWords[g];
    KeepWideEnd(outcomes, g, end, endCuts[Cuts::kNotes ? g : 0]);
  }
}
#endif

// kSlots games side by side until their words reach `over`, each slot taking the block's next
// game when its game ends, and idling once the block has none left, so that the block's last
// games still play side by side. The rounds stop at every end, whose slot is an index: one
// misprediction per game, at the end's test. `betweenEnds` runs after each end (work of another
// kind to fill the time the passes wait on each other; not with five slots in assembly, whose
// rounds run through the block). Needs a limit of at least 1.
template <int kSlots, class Cuts, class BetweenEnds>
VANTREL_TARGET_AVX512 inline void PlayWideSideBySide(const DeckBytes* decks, int count,
                                                     GameWord over,
                                                     const BlockOutcomes<Cuts>& outcomes,
                                                     BetweenEnds&& betweenEnds) {
  if (count == 0) return;
#ifdef VANTREL_X86_ASM
  if constexpr (kSlots == kWideAsmSlots) {
    PlayFiveWide<Cuts>(decks, count, over, outcomes);
    return;
  }
#endif
  WideGame slot[kSlots];
  WideCuts cuts[kSlots];
  int game[kSlots];
  int next = 0;
  for (int s = 0; s < kSlots; ++s) {
    cuts[s] = StartWideCuts();
    game[s] = next;
    slot[s] = next < count ? StartWideGame(decks[next++]) : IdleWideGame();
  }
  for (int playing = next; playing > 0;) {
    const int s = PlayWideUntilAnEnd<Cuts>(slot, cuts, over);
    KeepWideEnd(outcomes, game[s], slot[s], cuts[s]);
    if (next < count) {
      game[s] = next;
      slot[s] = StartWideGame(decks[next++]);
      cuts[s] = StartWideCuts();
    } else {
      slot[s] = IdleWideGame();
      --playing;
    }
    betweenEnds();
  }
}

// Two rows of the next block's swaps after each end of a game when the games are played in C++;
// the assembly sweeps kWideSweepRows rows after each round of passes (wide_pass.h).
inline constexpr int kSweepRowsPerEnd = 2;

// A block of at most 64 games (at least one) played while the next block's swaps (`sweep`,
// begun) run beside it, as far as they get; the caller finishes them (FinishRowSweeps).
template <class Cuts>
VANTREL_TARGET_AVX512 inline void PlayWideBlockDealingAhead(const DeckBytes* decks, int count,
                                                            GameWord over,
                                                            const BlockOutcomes<Cuts>& outcomes,
                                                            WideSweep& sweep, WideDeal& deal) {
#ifdef VANTREL_X86_ASM
  PlayFiveWideSweeping<Cuts>(decks, count, over, outcomes, sweep, deal);
#else
  PlayWideSideBySide<kWideSlots, Cuts>(decks, count, over, outcomes,
                                       [&] { AdvanceWideSweeps(sweep, deal, kSweepRowsPerEnd); });
#endif
}

}  // namespace vantrel::kernel_detail
