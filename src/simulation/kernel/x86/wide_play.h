#pragma once
// Games played with the stock in one 512-bit register, one rank a byte, zero past its cards. A
// pass is the compare of the stock with the calls of the pass (a row like rank_planes.h's, in
// bytes), which gives the cards it keeps as a mask, and a compress of those cards to the bottom,
// which leaves zeros above them. The compare -> mask -> compress chain is the whole pass's
// latency and the next pass waits on it, so three games run side by side, and the next pass's
// call row is loaded while this one is played.

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/x86/wide_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

// A game's place between passes in one word: 64 x the call offset of the next pass (the call,
// minus one), plus the cards left. Its low six bits are the cards, and without them it is the
// byte offset of the next pass's call row.
inline constexpr int kPlaces = kRanks * 64;

// What a pass looks up, in one table so that its lookups share one base register (the play of
// three games runs short of general registers otherwise).
struct WideCallRows {
  // [c][i] = (c + i) mod 13 + 1, the call that meets stock index i in a pass from offset c;
  // 15 past index 51, which meets neither a rank nor the zeros past the stock.
  alignas(64) std::uint8_t Row[kRanks][64];
  // [place] = the place after a pass from `place` with no hit: the call offset moves on by the
  // cards turned, the cards stay. A pass's hits are then taken off the cards.
  std::uint16_t AfterPass[kPlaces];
  // [place] = what a strike adds to a game's word (block_play.h), by the place of the pass, so
  // that the pass reads it without masking the cards out of the place.
  GameWord AfterStrike[kPlaces];
};

constexpr WideCallRows MakeWideCallRows() {
  WideCallRows rows{};
  for (int c = 0; c < kRanks; ++c) {
    for (int i = 0; i < 64; ++i)
      rows.Row[c][i] = static_cast<std::uint8_t>(i < kDeckSize ? (c + i) % kRanks + 1 : 15);
    for (int n = 0; n < 64; ++n)
      rows.AfterPass[64 * c + n] = static_cast<std::uint16_t>(64 * ((c + n) % kRanks) + n);
  }
  for (int place = 0; place < kPlaces; ++place) rows.AfterStrike[place] = AfterStrikeAt(place % 64);
  return rows;
}

alignas(64) inline constexpr WideCallRows kWideCallRows = MakeWideCallRows();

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

// A game's cuts (block_play.h) in two registers, streaks 0-7 and 8-15, so that a note is a
// broadcast and a masked minimum rather than a load and a store at an index, and the longest
// streak a compare and a count.
struct WideCuts {
  __m512i Low;
  __m512i High;
};

VANTREL_TARGET_AVX512 inline WideCuts StartWideCuts() {
  const __m512i none = _mm512_set1_epi64(static_cast<long long>(kNoCut));
  return WideCuts{none, none};
}

VANTREL_TARGET_AVX512 inline void NoteWideCut(GameWord word, WideCuts& cuts) {
  const auto at = static_cast<std::uint32_t>(1) << ((word >> kWordStreakShift) & 0xF);
  const __m512i noted = _mm512_set1_epi64(static_cast<long long>(word));
  cuts.Low = _mm512_mask_min_epu64(cuts.Low, static_cast<__mmask8>(at), cuts.Low, noted);
  cuts.High = _mm512_mask_min_epu64(cuts.High, static_cast<__mmask8>(at >> 8), cuts.High, noted);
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
  _mm512_storeu_si512(kept.Cut.data(), cuts.Low);
  _mm512_storeu_si512(kept.Cut.data() + 8, cuts.High);
  const __m512i none = _mm512_set1_epi64(static_cast<long long>(kNoCut));
  const std::uint32_t reached = _mm512_cmpneq_epu64_mask(cuts.Low, none) |
                                std::uint32_t{_mm512_cmpneq_epu64_mask(cuts.High, none)} << 8;
  kept.LongestStreak = std::popcount(reached & ~1u);  // [0] takes the hits
}

// kSlots games side by side until their words reach `over`, each slot taking the block's next
// game when its game ends; the games still playing when none is left play out one by one. Each
// slot's end is a branch of its own, taken once per game: one misprediction per game, where a
// test of all the slots and then of each would cost about two. `betweenRounds` runs after every
// round of passes (work of another kind to fill the time the passes wait on each other). With
// cuts (the odds) each pass notes its word under its streak. Needs a limit of at least 1.
template <int kSlots, class Cuts, class BetweenRounds>
VANTREL_TARGET_AVX512 inline void PlayWideSideBySide(const DeckBytes* decks, int count,
                                                     GameWord over,
                                                     const BlockOutcomes<Cuts>& outcomes,
                                                     BetweenRounds&& betweenRounds) {
  // Every slot is reached at a constant index (the loops over them unrolled), so that the
  // compiler keeps the slots in registers rather than in arrays in memory.
  WideGame slot[kSlots];
  WideCuts cuts[kSlots];
  int game[kSlots];
  int next = 0;
#pragma GCC unroll 4
  for (int s = 0; s < kSlots; ++s) {
    game[s] = -1;  // no game
    if (next == count) continue;
    slot[s] = StartWideGame(decks[next]);
    cuts[s] = StartWideCuts();
    game[s] = next++;
  }
  if (game[kSlots - 1] >= 0) {
    for (;;) {
#pragma GCC unroll 4
      for (int s = 0; s < kSlots; ++s) {
        PlayWidePass(slot[s]);
        if constexpr (Cuts::kNotes) NoteWideCut(slot[s].Word, cuts[s]);
        if (slot[s].Word >= over) [[unlikely]] {
          KeepWideEnd(outcomes, game[s], slot[s], cuts[s]);
          if (next == count) {
            game[s] = -1;
            goto playOut;
          }
          slot[s] = StartWideGame(decks[next]);
          cuts[s] = StartWideCuts();
          game[s] = next++;
        }
      }
      betweenRounds();
    }
  }
playOut:
#pragma GCC unroll 4
  for (int s = 0; s < kSlots; ++s) {
    if (game[s] < 0) continue;
    while (slot[s].Word < over) {
      PlayWidePass(slot[s]);
      if constexpr (Cuts::kNotes) NoteWideCut(slot[s].Word, cuts[s]);
      betweenRounds();
    }
    KeepWideEnd(outcomes, game[s], slot[s], cuts[s]);
  }
}

}  // namespace vantrel::kernel_detail
