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

struct WideCallRows {
  // [c][i] = (c + i) mod 13 + 1, the call that meets stock index i in a pass from offset c;
  // 15 past index 51, which meets neither a rank nor the zeros past the stock.
  alignas(64) std::uint8_t Row[kRanks][64];
  // [place] = the place after a pass from `place` with no hit: the call offset moves on by the
  // cards turned, the cards stay. A pass's hits are then taken off the cards.
  std::uint16_t AfterPass[kPlaces];
};

constexpr WideCallRows MakeWideCallRows() {
  WideCallRows rows{};
  for (int c = 0; c < kRanks; ++c) {
    for (int i = 0; i < 64; ++i)
      rows.Row[c][i] = static_cast<std::uint8_t>(i < kDeckSize ? (c + i) % kRanks + 1 : 15);
    for (int n = 0; n < 64; ++n)
      rows.AfterPass[64 * c + n] = static_cast<std::uint16_t>(64 * ((c + n) % kRanks) + n);
  }
  return rows;
}

alignas(64) inline constexpr WideCallRows kWideCallRows = MakeWideCallRows();

// What a strike adds to a game's word (block_play.h), by the place of the pass, so that the pass
// reads it without masking the cards out of the place.
struct WideStrikeWords {
  GameWord AfterStrike[kPlaces];
};

constexpr WideStrikeWords MakeWideStrikeWords() {
  WideStrikeWords words{};
  for (int place = 0; place < kPlaces; ++place)
    words.AfterStrike[place] = AfterStrikeAt(place % 64);
  return words;
}

inline constexpr WideStrikeWords kWideStrikeWords = MakeWideStrikeWords();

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
  game.Word = WordAfterPass(keptCount, word + kWideStrikeWords.AfterStrike[game.Place],
                            static_cast<std::uint32_t>(word + kHitAddsToKept + keptCount));
  game.Place = next + keptCount - 64;
}

// The outcome records of block_play.h read a game's word alone.
inline LiveGame EndOf(const WideGame& game) {
  LiveGame end;
  end.Word = game.Word;
  return end;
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
  WideGame slot[kSlots];
  GameCuts cuts[kSlots];
  int game[kSlots];
  int next = 0;
  int live = 0;
  for (; live < kSlots && next < count; ++live, ++next) {
    slot[live] = StartWideGame(decks[next]);
    Cuts::Start(cuts[live]);
    game[live] = next;
  }
  if (live == kSlots) {
    for (;;) {
#pragma GCC unroll 4
      for (int s = 0; s < kSlots; ++s) {
        PlayWidePass(slot[s]);
        if constexpr (Cuts::kNotes) NoteCut(slot[s].Word, cuts[s]);
        if (slot[s].Word >= over) [[unlikely]] {
          outcomes.Keep(game[s], EndOf(slot[s]), cuts[s]);
          if (next == count) {
            game[s] = -1;
            goto playOut;
          }
          slot[s] = StartWideGame(decks[next]);
          Cuts::Start(cuts[s]);
          game[s] = next++;
        }
      }
      betweenRounds();
    }
  }
playOut:
  for (int s = 0; s < live; ++s) {
    if (game[s] < 0) continue;
    while (slot[s].Word < over) {
      PlayWidePass(slot[s]);
      if constexpr (Cuts::kNotes) NoteCut(slot[s].Word, cuts[s]);
      betweenRounds();
    }
    outcomes.Keep(game[s], EndOf(slot[s]), cuts[s]);
  }
}

}  // namespace vantrel::kernel_detail
