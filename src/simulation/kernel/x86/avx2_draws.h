#pragma once
// A deal's swap partners eight draws at a time, and a fresh deck by whole vector moves, on AVX2.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/x86/x86_target.h"

namespace vantrel::kernel_detail {

// Eight draws at a time: their seeds, then the high halves of seed x bound.
VANTREL_TARGET_AVX2 inline __m256i EightPartnersAvx2(__m256i start, int k) {
  const __m256i multiplier =
      _mm256_load_si256(reinterpret_cast<const __m256i*>(kDealDraws.Multiplier + k));
  const __m256i increment =
      _mm256_load_si256(reinterpret_cast<const __m256i*>(kDealDraws.Increment + k));
  const __m256i bound = _mm256_load_si256(reinterpret_cast<const __m256i*>(kDealDraws.Bound + k));
  const __m256i drawSeed = _mm256_add_epi32(_mm256_mullo_epi32(multiplier, start), increment);
  // 32 x 32 -> 64-bit products of the even lanes, then of the odd ones.
  const __m256i even = _mm256_mul_epu32(drawSeed, bound);
  const __m256i odd =
      _mm256_mul_epu32(_mm256_srli_epi64(drawSeed, 32), _mm256_srli_epi64(bound, 32));
  return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

VANTREL_TARGET_AVX2 inline void FillOrderedAvx2(DeckWords& deck) {
  for (int i = 0; i < 64; i += 8)
    _mm256_store_si256(
        reinterpret_cast<__m256i*>(deck.data() + i),
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kOrderedWords.data() + i)));
}

VANTREL_TARGET_AVX2 inline void DealPartnersAvx2(std::uint32_t seed, DealPartners& partners) {
  const __m256i start = _mm256_set1_epi32(static_cast<int>(seed));
  // The packs work within 128-bit lanes; this puts the 32 bytes back in draw order.
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  for (int k = 0; k < kPartnerSlots; k += 32) {
    const __m256i low =
        _mm256_packus_epi32(EightPartnersAvx2(start, k), EightPartnersAvx2(start, k + 8));
    const __m256i high =
        _mm256_packus_epi32(EightPartnersAvx2(start, k + 16), EightPartnersAvx2(start, k + 24));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), order);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(partners.data() + k), bytes);
  }
}

}  // namespace vantrel::kernel_detail
