#pragma once
// Thirty-two deals at once, one deck per byte lane of a 256-bit register: the wide deal's way
// (wide_deal.h) on AVX2. Row i holds the card at position i of all 32 decks; the swap of
// position i with partner j is, for every row r below i, a compare of the partners with r and
// two blends, so no deck's swap waits on the store of the swap before it. The draws come side
// by side from each deck's first seed through the jump tables, and a byte transpose by unpacks
// turns the rows into one deck per 64 bytes.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/kernel/x86/avx2_planes.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

VANTREL_TARGET_AVX2 inline __m256i LoadRowAvx2(const std::uint8_t* row) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(row));
}

VANTREL_TARGET_AVX2 inline void StoreRowAvx2(std::uint8_t* row, __m256i value) {
  _mm256_store_si256(reinterpret_cast<__m256i*>(row), value);
}

// Draw k of eight lanes: the high half of seed_k x bound_k, one per 32-bit word.
VANTREL_TARGET_AVX2 inline __m256i EightLaneDraws(__m256i first, __m256i multiplier,
                                                  __m256i increment, __m256i bound) {
  const __m256i drawSeed = _mm256_add_epi32(_mm256_mullo_epi32(first, multiplier), increment);
  const __m256i even = _mm256_mul_epu32(drawSeed, bound);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(drawSeed, 32), bound);
  return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

// Every lane's 156 partners, 0-based. The draws depend on the first seeds alone, so they form
// no chain.
VANTREL_TARGET_AVX2 inline void DrawRowPartners(const RowSeeds& seeds, RowDeal& deal) {
  __m256i first[4];
  for (int q = 0; q < 4; ++q)
    first[q] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds + 8 * q));
  // The packs work within 128-bit halves; this puts the 32 bytes back in lane order.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  for (int k = 0; k < kDrawsPerDeal; ++k) {
    const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(kDealDraws.Multiplier[k]));
    const __m256i increment = _mm256_set1_epi32(static_cast<int>(kDealDraws.Increment[k]));
    const __m256i bound = _mm256_set1_epi32(static_cast<int>(kDealDraws.Bound[k]));
    const __m256i low = _mm256_packus_epi32(EightLaneDraws(first[0], multiplier, increment, bound),
                                            EightLaneDraws(first[1], multiplier, increment, bound));
    const __m256i high =
        _mm256_packus_epi32(EightLaneDraws(first[2], multiplier, increment, bound),
                            EightLaneDraws(first[3], multiplier, increment, bound));
    StoreRowAvx2(deal.Partners[k],
                 _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), order));
  }
}

// The ordered deck in every lane: row i all rank i mod 13 + 1, rows 52..63 zero.
VANTREL_TARGET_AVX2 inline void FillOrderedRowsAvx2(RowDeal& deal) {
  for (int i = 0; i < 64; ++i)
    StoreRowAvx2(deal.Rows[i],
                 _mm256_set1_epi8(i < kDeckSize ? static_cast<char>(i % kRanks + 1) : 0));
}

// The swaps as sweeps of four steps at positions top, top - 1, top - 2 and top - 3, as the wide
// deal runs them: each row below the four is loaded and stored once for the four steps. The
// step at 0 swaps the top card with itself and changes nothing.
inline constexpr int kRowSweepSteps = 4;
static_assert(kDeckSize % kRowSweepSteps == 0, "a pass is whole sweeps");

VANTREL_TARGET_AVX2 inline void SweepRows(RowDeal& deal, const std::uint8_t (*partners)[kRowLanes],
                                          int top) {
  const int low = top - (kRowSweepSteps - 1);
  __m256i partner[kRowSweepSteps];
  __m256i own[kRowSweepSteps];    // the card at each step's position when its step comes
  __m256i taken[kRowSweepSteps];  // the card each step takes from its partner, so far
  __m256i group[kRowSweepSteps];  // group[x] is position low + x
  for (int x = 0; x < kRowSweepSteps; ++x) {
    partner[x] = LoadRowAvx2(partners[x]);
    group[x] = LoadRowAvx2(deal.Rows[low + x]);
  }
  // The partners among the four positions themselves, step by step: an earlier step may have
  // moved a card into a later step's position.
  for (int f = 0; f < kRowSweepSteps; ++f) {
    const int at = kRowSweepSteps - 1 - f;
    own[f] = group[at];
    taken[f] = group[at];
    for (int x = at - 1; x >= 0; --x) {
      const __m256i lanes =
          _mm256_cmpeq_epi8(partner[f], _mm256_set1_epi8(static_cast<char>(low + x)));
      taken[f] = _mm256_blendv_epi8(taken[f], group[x], lanes);
      group[x] = _mm256_blendv_epi8(group[x], own[f], lanes);
    }
  }
  for (int x = 0; x < kRowSweepSteps; ++x) StoreRowAvx2(deal.Rows[low + x], group[x]);
  // A row is a partner in a lane at most once per step, so the blends of one step never meet in
  // a lane.
  __m256i number = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi8(1);
  for (int r = 0; r < low; ++r) {
    __m256i row = LoadRowAvx2(deal.Rows[r]);
    for (int f = 0; f < kRowSweepSteps; ++f) {
      const __m256i lanes = _mm256_cmpeq_epi8(partner[f], number);
      taken[f] = _mm256_blendv_epi8(taken[f], row, lanes);
      row = _mm256_blendv_epi8(row, own[f], lanes);
    }
    StoreRowAvx2(deal.Rows[r], row);
    number = _mm256_add_epi8(number, one);
  }
  for (int f = 0; f < kRowSweepSteps; ++f) StoreRowAvx2(deal.Rows[top - f], taken[f]);
}

// The three passes of i = 51 down to 0 (0-based positions).
VANTREL_TARGET_AVX2 inline void RowSwaps(RowDeal& deal) {
  for (int pass = 0; pass < 3; ++pass)
    for (int top = kDeckSize - 1; top >= 0; top -= kRowSweepSteps)
      SweepRows(deal, deal.Partners + pass * kDeckSize + (kDeckSize - 1 - top), top);
}

// Sixteen rows of 32 lanes transposed within each 128-bit half: four rounds of interleaving
// v[i] with v[i + 8] turn (row, lane) into (lane, row), so that afterwards the low half of v[j]
// is lane j's 16 cards and the high half lane 16 + j's.
VANTREL_TARGET_AVX2 inline void TransposeSixteenRows(__m256i (&v)[16]) {
  for (int round = 0; round < 4; ++round) {
    __m256i next[16];
    for (int i = 0; i < 8; ++i) {
      next[2 * i] = _mm256_unpacklo_epi8(v[i], v[i + 8]);
      next[2 * i + 1] = _mm256_unpackhi_epi8(v[i], v[i + 8]);
    }
    for (int i = 0; i < 16; ++i) v[i] = next[i];
  }
}

// Rows [position][lane] to decks [lane][position], 16 positions at a time.
VANTREL_TARGET_AVX2 inline void TransposeRowsAvx2(RowDeal& deal) {
  for (int half = 0; half < 2; ++half) {
    __m256i a[16], b[16];
    for (int x = 0; x < 16; ++x) {
      a[x] = LoadRowAvx2(deal.Rows[32 * half + x]);
      b[x] = LoadRowAvx2(deal.Rows[32 * half + 16 + x]);
    }
    TransposeSixteenRows(a);
    TransposeSixteenRows(b);
    for (int j = 0; j < 16; ++j) {
      StoreRowAvx2(deal.Decks[j] + 32 * half, _mm256_permute2x128_si256(a[j], b[j], 0x20));
      StoreRowAvx2(deal.Decks[16 + j] + 32 * half, _mm256_permute2x128_si256(a[j], b[j], 0x31));
    }
  }
}

// Deals the 32 games whose first seeds are `seeds` into deal.Decks.
VANTREL_TARGET_AVX2 inline void DealRowBlock(const RowSeeds& seeds, RowDeal& deal) {
  DrawRowPartners(seeds, deal);
  FillOrderedRowsAvx2(deal);
  RowSwaps(deal);
  TransposeRowsAvx2(deal);
}

// A stock's planes from its 64 bytes (zero past the cards).
VANTREL_TARGET_AVX2 inline RankPlanes PlanesFromBytesAvx2(const std::uint8_t* bytes) {
  return PlanesOfBytesAvx2(LoadRowAvx2(bytes), LoadRowAvx2(bytes + 32));
}

}  // namespace vantrel::kernel_detail
