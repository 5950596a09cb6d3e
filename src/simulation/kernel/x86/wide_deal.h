#pragma once
// Sixty-four deals at once, one deck per byte lane of a 512-bit register. Row i holds the card at
// position i of all 64 decks, so the swap of position i with partner j (j below i, one per lane)
// is, for every row r below i, a compare of the partners with r and two blends. No deck's swap
// waits on the store of the swap before it, which is what holds a deck shuffled in memory back,
// and the 64 decks need no gathers. The 156 draws of the 64 deals come side by side from each
// deal's first seed through the jump tables of fast_deal.h, and a byte transpose turns the rows
// into one deck per register, as the play wants them.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/shuffle.h"

namespace vantrel::kernel_detail {

inline constexpr int kWideLanes = 64;

// The first seed of lane d of a block is Multiplier[d] x seed + Increment[d], `seed` being the
// block's: d deals on (a run's games), d states on (every state of the generator), or a seed of
// the lane's own (Multiplier 0).
struct LaneSeeds {
  alignas(64) std::uint32_t Multiplier[kWideLanes];
  alignas(64) std::uint32_t Increment[kWideLanes];
};

constexpr LaneSeeds LaneSeedsOfStep(LcgJump step) {
  LaneSeeds lanes{};
  LcgJump jump;
  for (int d = 0; d < kWideLanes; ++d) {
    lanes.Multiplier[d] = jump.Multiplier;
    lanes.Increment[d] = jump.Increment;
    jump = Then(jump, step);
  }
  return lanes;
}

// Consecutive games of a run, and the jump from one block of them to the next.
inline constexpr LaneSeeds kRunLanes = LaneSeedsOfStep(kDealJump);
inline constexpr LcgJump kWideBlockJump = LcgJumpOf(std::uint64_t{kDrawsPerDeal} * kWideLanes);

// A deck as bytes, zero past its cards.
using DeckBytes = std::uint8_t[64];

// The byte tables of the deal, 64 bytes a row.
struct WideDealTables {
  // [r]: every byte r, what a lane's partner is compared with at row r.
  alignas(64) std::uint8_t RowNumber[64][64];
  // The draws of 16 lanes leave their partners in byte 4 of each 64-bit word of two registers,
  // even lanes in the first and odd ones in the second; this index gathers them, lane by lane,
  // into each 16 bytes of one register.
  alignas(64) std::uint8_t GatherPartners[64];
  // Transpose stage t exchanges bit t of the row with bit t of the lane, between rows x and
  // x + 2^t (bit t of x clear): the new row x takes Low[t] of the two, the new row x + 2^t
  // High[t] (an index of 64 or more reads the second row).
  alignas(64) std::uint8_t Low[6][64];
  alignas(64) std::uint8_t High[6][64];
};

constexpr WideDealTables MakeWideDealTables() {
  WideDealTables tables{};
  for (int r = 0; r < 64; ++r)
    for (int d = 0; d < 64; ++d) tables.RowNumber[r][d] = static_cast<std::uint8_t>(r);
  for (int b = 0; b < 64; ++b) {
    const int lane = b % 16;
    tables.GatherPartners[b] = static_cast<std::uint8_t>((lane & 1) * 64 + 8 * (lane >> 1) + 4);
  }
  for (int t = 0; t < 6; ++t) {
    const int bit = 1 << t;
    for (int d = 0; d < 64; ++d) {
      const bool high = (d & bit) != 0;
      tables.Low[t][d] = static_cast<std::uint8_t>(high ? 64 + (d ^ bit) : d);
      tables.High[t][d] = static_cast<std::uint8_t>(high ? 64 + d : d | bit);
    }
  }
  return tables;
}

alignas(64) inline constexpr WideDealTables kWideDealTables = MakeWideDealTables();

// The working space of a block's deal, kept by the caller (about 18 KB).
struct WideDeal {
  alignas(64) std::uint8_t Partners[kDrawsPerDeal][64];  // [draw][lane]
  alignas(64) std::uint8_t Rows[64][64];                 // [position][lane]; rows 52..63 zero
};

// The decks of a block: [lane][position], zero past the 52 cards.
struct WideDecks {
  alignas(64) DeckBytes Deck[kWideLanes];
};

VANTREL_TARGET_AVX512 inline __m512i LoadRow(const std::uint8_t* row) {
  return _mm512_load_si512(row);
}

VANTREL_TARGET_AVX512 inline void StoreRow(std::uint8_t* row, __m512i value) {
  _mm512_store_si512(row, value);
}

// Every lane's 156 partners, 0-based: draw k of lane d is the high half of seed_k x bound_k,
// seed_k being Multiplier[k] x the lane's first seed + Increment[k] (kDealDraws). The draws
// depend on the first seeds alone, so they form no chain.
VANTREL_TARGET_AVX512 inline void DrawWidePartners(std::uint32_t seed, const LaneSeeds& lanes,
                                                   WideDeal& deal) {
  const WideDealTables& t = kWideDealTables;
  const __m512i blockSeed = _mm512_set1_epi32(static_cast<int>(seed));
  __m512i first[4];
  for (int q = 0; q < 4; ++q)
    first[q] = _mm512_add_epi32(
        _mm512_mullo_epi32(_mm512_load_si512(lanes.Multiplier + 16 * q), blockSeed),
        _mm512_load_si512(lanes.Increment + 16 * q));
  const __m512i gather = LoadRow(t.GatherPartners);
  for (int k = 0; k < kDrawsPerDeal; ++k) {
    const __m512i multiplier = _mm512_set1_epi32(static_cast<int>(kDealDraws.Multiplier[k]));
    const __m512i increment = _mm512_set1_epi32(static_cast<int>(kDealDraws.Increment[k]));
    const __m512i bound = _mm512_set1_epi32(static_cast<int>(kDealDraws.Bound[k]));
    __m512i sixteen[4];
    for (int q = 0; q < 4; ++q) {
      const __m512i drawSeed =
          _mm512_add_epi32(_mm512_mullo_epi32(first[q], multiplier), increment);
      // 32 x 32 -> 64-bit products of the even lanes and of the odd ones; the partner (below 52)
      // is byte 4 of each product. (The zero-masked forms with every lane kept compile to the
      // plain instructions; the plain intrinsics trip a false uninitialised warning in GCC 12.)
      const __mmask8 all = 0xFF;
      const __m512i even = _mm512_maskz_mul_epu32(all, drawSeed, bound);
      const __m512i odd =
          _mm512_maskz_mul_epu32(all, _mm512_maskz_srli_epi64(all, drawSeed, 32), bound);
      sixteen[q] = _mm512_permutex2var_epi8(even, gather, odd);
    }
    // Lanes 16q..16q+15 from sixteen[q].
    const __m512i low = _mm512_mask_blend_epi8(0xFFFF0000FFFF0000u, sixteen[0], sixteen[1]);
    const __m512i high = _mm512_mask_blend_epi8(0xFFFF0000FFFF0000u, sixteen[2], sixteen[3]);
    StoreRow(deal.Partners[k], _mm512_mask_blend_epi8(0xFFFFFFFF00000000u, low, high));
  }
}

// The swaps run as sweeps of four steps, at positions Top, Top - 1, Top - 2 and Top - 3 of a
// pass in that order: each row below the four is loaded and stored once for the four steps,
// which is what bounds the swaps otherwise. A pass (positions 51 down to 0) is 13 sweeps; the
// step at 0 swaps the top card with itself and changes nothing. A sweep can stop after any row
// and go on later, so that the swaps of one block can run between the passes of the block
// before (the play leaves the vector units mostly idle).
inline constexpr int kSweepSteps = 4;
inline constexpr int kSweepPasses = 3;
static_assert(kDeckSize % kSweepSteps == 0, "a pass is whole sweeps");

struct WideSweep {
  __m512i Partner[kSweepSteps];
  __m512i Own[kSweepSteps];    // the card at each step's position when its step comes
  __m512i Taken[kSweepSteps];  // the card each step takes from its partner, so far
  int Pass = 0;
  int Top = kDeckSize - 1;
  int Row = 0;  // the next row below the four to visit
};

VANTREL_TARGET_AVX512 inline int SweepLow(const WideSweep& sweep) {
  return sweep.Top - (kSweepSteps - 1);
}

VANTREL_TARGET_AVX512 inline bool WideSweepsDone(const WideSweep& sweep) {
  return sweep.Pass == kSweepPasses;
}

// Loads the sweep's partners and settles the partners among its own four positions, step by
// step: an earlier step may have moved a card into a later step's position.
VANTREL_TARGET_AVX512 inline void BeginWideSweep(WideSweep& sweep, WideDeal& deal) {
  const WideDealTables& t = kWideDealTables;
  const int low = SweepLow(sweep);
  const std::uint8_t(*partners)[64] =
      deal.Partners + sweep.Pass * kDeckSize + (kDeckSize - 1 - sweep.Top);
  __m512i group[kSweepSteps];  // group[x] is position low + x
  for (int x = 0; x < kSweepSteps; ++x) {
    sweep.Partner[x] = LoadRow(partners[x]);
    group[x] = LoadRow(deal.Rows[low + x]);
  }
  for (int f = 0; f < kSweepSteps; ++f) {
    const int at = kSweepSteps - 1 - f;
    sweep.Own[f] = group[at];
    sweep.Taken[f] = group[at];
    for (int x = at - 1; x >= 0; --x) {
      const __mmask64 lanes =
          _mm512_cmpeq_epi8_mask(sweep.Partner[f], LoadRow(t.RowNumber[low + x]));
      sweep.Taken[f] = _mm512_mask_mov_epi8(sweep.Taken[f], lanes, group[x]);
      group[x] = _mm512_mask_mov_epi8(group[x], lanes, sweep.Own[f]);
    }
  }
  for (int x = 0; x < kSweepSteps; ++x) StoreRow(deal.Rows[low + x], group[x]);
  sweep.Row = 0;
}

// The four steps on the next row below them. A row is a partner in a lane at most once per
// step, so the blends of one step never meet in a lane.
VANTREL_TARGET_AVX512 inline void SweepWideRow(WideSweep& sweep, WideDeal& deal) {
  const int r = sweep.Row++;
  __m512i row = LoadRow(deal.Rows[r]);
  const __m512i number = LoadRow(kWideDealTables.RowNumber[r]);
  for (int f = 0; f < kSweepSteps; ++f) {
    const __mmask64 lanes = _mm512_cmpeq_epi8_mask(sweep.Partner[f], number);
    sweep.Taken[f] = _mm512_mask_mov_epi8(sweep.Taken[f], lanes, row);
    row = _mm512_mask_mov_epi8(row, lanes, sweep.Own[f]);
  }
  StoreRow(deal.Rows[r], row);
}

// Puts each step's card in its position and moves on to the next sweep.
VANTREL_TARGET_AVX512 inline void EndWideSweep(WideSweep& sweep, WideDeal& deal) {
  for (int f = 0; f < kSweepSteps; ++f) StoreRow(deal.Rows[sweep.Top - f], sweep.Taken[f]);
  sweep.Top -= kSweepSteps;
  if (sweep.Top < 0) {
    sweep.Top = kDeckSize - 1;
    ++sweep.Pass;
  }
}

// From pass `firstPass` on: a legacy deal makes all three, a fair one the last alone.
VANTREL_TARGET_AVX512 inline void StartWideSweeps(WideSweep& sweep, WideDeal& deal, int firstPass) {
  sweep.Pass = firstPass;
  sweep.Top = kDeckSize - 1;
  BeginWideSweep(sweep, deal);
}

// Up to `rows` rows of the sweeps, or the end of a sweep and the start of the next.
VANTREL_TARGET_AVX512 inline void AdvanceWideSweeps(WideSweep& sweep, WideDeal& deal, int rows) {
  if (WideSweepsDone(sweep)) return;
  if (sweep.Row + rows <= SweepLow(sweep)) {
    for (int k = 0; k < rows; ++k) SweepWideRow(sweep, deal);
    return;
  }
  while (sweep.Row < SweepLow(sweep)) SweepWideRow(sweep, deal);
  EndWideSweep(sweep, deal);
  if (!WideSweepsDone(sweep)) BeginWideSweep(sweep, deal);
}

VANTREL_TARGET_AVX512 inline void FinishWideSweeps(WideSweep& sweep, WideDeal& deal) {
  while (!WideSweepsDone(sweep)) {
    while (sweep.Row < SweepLow(sweep)) SweepWideRow(sweep, deal);
    EndWideSweep(sweep, deal);
    if (!WideSweepsDone(sweep)) BeginWideSweep(sweep, deal);
  }
}

// The three passes of i = 51 down to 0 (0-based positions).
VANTREL_TARGET_AVX512 inline void WideSwaps(WideDeal& deal) {
  WideSweep sweep;
  StartWideSweeps(sweep, deal, 0);
  FinishWideSweeps(sweep, deal);
}

// One stage of the transpose on eight rows v[0..7], pairing v[x] with v[x + stride].
VANTREL_TARGET_AVX512 inline void TransposeStage(__m512i (&v)[8], int stage, int stride) {
  const __m512i low = LoadRow(kWideDealTables.Low[stage]);
  const __m512i high = LoadRow(kWideDealTables.High[stage]);
  for (int x = 0; x < 8; ++x) {
    if ((x & stride) != 0) continue;
    const __m512i a = v[x], b = v[x + stride];
    v[x] = _mm512_permutex2var_epi8(a, low, b);
    v[x + stride] = _mm512_permutex2var_epi8(a, high, b);
  }
}

// Rows [position][lane] to decks [lane][position]: the transpose of a 64 x 64 byte matrix as
// six exchanges of an index bit of the row with one of the lane, the low three among eight
// consecutive rows, the high three among rows eight apart.
VANTREL_TARGET_AVX512 inline void TransposeRows(WideDeal& deal, WideDecks& decks) {
  for (int g = 0; g < 8; ++g) {
    __m512i v[8];
    for (int x = 0; x < 8; ++x) v[x] = LoadRow(deal.Rows[8 * g + x]);
    TransposeStage(v, 0, 1);
    TransposeStage(v, 1, 2);
    TransposeStage(v, 2, 4);
    for (int x = 0; x < 8; ++x) StoreRow(deal.Rows[8 * g + x], v[x]);
  }
  for (int c = 0; c < 8; ++c) {
    __m512i v[8];
    for (int y = 0; y < 8; ++y) v[y] = LoadRow(deal.Rows[c + 8 * y]);
    TransposeStage(v, 3, 1);
    TransposeStage(v, 4, 2);
    TransposeStage(v, 5, 4);
    for (int y = 0; y < 8; ++y) StoreRow(decks.Deck[c + 8 * y], v[y]);
  }
}

// The ordered deck in every lane: row i all rank i mod 13 + 1, rows 52..63 zero.
VANTREL_TARGET_AVX512 inline void FillOrderedRows(WideDeal& deal) {
  for (int i = 0; i < 64; ++i)
    StoreRow(deal.Rows[i], _mm512_set1_epi8(i < kDeckSize ? static_cast<char>(i % kRanks + 1) : 0));
}

// Deals the 64 games of a block whose lane seeds `lanes` makes of `seed`.
VANTREL_TARGET_AVX512 inline void DealWideBlock(std::uint32_t seed, const LaneSeeds& lanes,
                                                WideDeal& deal, WideDecks& decks) {
  DrawWidePartners(seed, lanes, deal);
  FillOrderedRows(deal);
  WideSwaps(deal);
  TransposeRows(deal, decks);
}

// A deck of 32-bit words (zero past its cards) as bytes. (The zero-masked form keeping every
// lane is the plain instruction; see DrawWidePartners.)
VANTREL_TARGET_AVX512 inline void BytesFromWords(const DeckWords& words, DeckBytes& bytes) {
  for (int q = 0; q < 4; ++q)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 16 * q),
                     _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_loadu_si512(words.data() + 16 * q)));
}

}  // namespace vantrel::kernel_detail
