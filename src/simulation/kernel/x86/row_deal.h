#pragma once
// Thirty-two deals at once, one deck per byte lane of a 256-bit register: the deal in byte rows
// (byte_row_deal.h) on AVX2, as the avx2+pext kernel deals a block's legacy games.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/kernel/x86/avx2_planes.h"
#include "simulation/kernel/x86/byte_row_deal.h"
#include "simulation/kernel/x86/x86_target.h"

namespace vantrel::kernel_detail {

// A row of 32 lanes on AVX2: a compare leaves a byte mask, and a blend takes by it. Rows are the
// plain vector type, not __m256i, which may alias anything (see ByteRows512).
struct ByteRows256 {
  using Row = __v4di;
  using Lanes = __v4di;
  static constexpr int kLanes = 32;
  static constexpr int kBlocks = 2;

  VANTREL_TARGET_AVX2 static void Load(Row& row, const std::uint8_t* from) {
    row = _mm256_load_si256(reinterpret_cast<const __m256i*>(from));
  }
  VANTREL_TARGET_AVX2 static void Store(std::uint8_t* to, const Row& row) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(to), row);
  }
  VANTREL_TARGET_AVX2 static void Bytes(Row& row, std::uint8_t value) {
    row = _mm256_set1_epi8(static_cast<char>(value));
  }
  VANTREL_TARGET_AVX2 static void Equal(Lanes& lanes, const Row& a, const Row& b) {
    lanes = _mm256_cmpeq_epi8(a, b);
  }
  VANTREL_TARGET_AVX2 static void Take(Row& into, const Lanes& lanes, const Row& from) {
    into = _mm256_blendv_epi8(into, from, lanes);
  }

  VANTREL_TARGET_AVX2 static void Words(Row& row, std::uint32_t value) {
    row = _mm256_set1_epi32(static_cast<int>(value));
  }
  VANTREL_TARGET_AVX2 static void MultiplyAdd(Row& out, const Row& a, const Row& multiplier,
                                              const Row& increment) {
    out = _mm256_add_epi32(_mm256_mullo_epi32(a, multiplier), increment);
  }
  VANTREL_TARGET_AVX2 static void MultiplyEven(Row& out, const Row& a, const Row& b) {
    out = _mm256_mul_epu32(a, b);
  }
  VANTREL_TARGET_AVX2 static void HighWords(Row& out, const Row& a) {
    out = _mm256_srli_epi64(a, 32);
  }
  // Each product's high half as a word, packed to bytes; the packs work within 128-bit halves,
  // and the permute puts the 32 bytes back in lane order.
  VANTREL_TARGET_AVX2 static void PartnerRow(Row& partners, const Row (&even)[4],
                                             const Row (&odd)[4]) {
    Row words[4];
    for (int q = 0; q < 4; ++q)
      words[q] = _mm256_blend_epi32(_mm256_srli_epi64(even[q], 32), odd[q], 0xAA);
    const __m256i low = _mm256_packus_epi32(words[0], words[1]);
    const __m256i high = _mm256_packus_epi32(words[2], words[3]);
    partners = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high),
                                           _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
  }

  VANTREL_TARGET_AVX2 static void InterleaveLow(Row& out, const Row& a, const Row& b) {
    out = _mm256_unpacklo_epi8(a, b);
  }
  VANTREL_TARGET_AVX2 static void InterleaveHigh(Row& out, const Row& a, const Row& b) {
    out = _mm256_unpackhi_epi8(a, b);
  }
  // blocks[0] holds lanes j and 16 + j at positions `position`.., blocks[1] the 16 after.
  VANTREL_TARGET_AVX2 static void StoreDeckBlocks(const Row (&blocks)[kBlocks],
                                                  std::uint8_t (*decks)[64], int j, int position) {
    Store(decks[j] + position, _mm256_permute2x128_si256(blocks[0], blocks[1], 0x20));
    Store(decks[16 + j] + position, _mm256_permute2x128_si256(blocks[0], blocks[1], 0x31));
  }
};

static_assert(ByteRows256::kLanes == kRowLanes, "a row deal is one register of lanes");

// Deals the 32 games whose first seeds are `seeds` into deal.Decks.
VANTREL_TARGET_AVX2 VANTREL_FLATTEN inline void DealRowBlock(const RowSeeds& seeds, RowDeal& deal) {
  ByteRows256::Row first[4];
  for (int q = 0; q < 4; ++q)
    first[q] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds + 8 * q));
  DealRowsOfFirstSeeds<ByteRows256>(first, deal, deal.Decks);
}

// A stock's planes from its 64 bytes (zero past the cards).
VANTREL_TARGET_AVX2 inline RankPlanes PlanesFromBytesAvx2(const std::uint8_t* bytes) {
  return PlanesOfBytesAvx2(_mm256_load_si256(reinterpret_cast<const __m256i*>(bytes)),
                           _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes + 32)));
}

}  // namespace vantrel::kernel_detail
