#pragma once
// A stock's bit planes from its ranks on AVX2, and a pass's hits removed at once by BMI2 pext.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/rank_planes.h"
#include "simulation/kernel/x86/x86_target.h"

namespace vantrel::kernel_detail {

VANTREL_TARGET_AVX2 inline __m256i ThirtyTwoBytesAvx2(const std::uint32_t* ranks) {
  const __m256i low =
      _mm256_packus_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks)),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks + 8)));
  const __m256i high =
      _mm256_packus_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks + 16)),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks + 24)));
  // The packs work within 128-bit lanes; this puts the bytes back in stock order.
  return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high),
                                     _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// From 64 bytes of ranks in stock order (zero past the stock), the first 32 in `low`.
VANTREL_TARGET_AVX2 inline RankPlanes PlanesOfBytesAvx2(__m256i low, __m256i high) {
  RankPlanes planes;
  // Shifting words left by 7 - b brings bit b of every byte to that byte's top bit.
  for (int b = 0; b < 4; ++b) {
    const __m128i count = _mm_cvtsi32_si128(7 - b);
    const auto lowBits =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_sll_epi16(low, count)));
    const auto highBits =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_sll_epi16(high, count)));
    planes.Bit[b] = lowBits | static_cast<std::uint64_t>(highBits) << 32;
  }
  return planes;
}

// From 64 words of ranks (zero past the stock).
VANTREL_TARGET_AVX2 inline RankPlanes PlanesFromWordsAvx2(const std::uint32_t* ranks) {
  return PlanesOfBytesAvx2(ThirtyTwoBytesAvx2(ranks), ThirtyTwoBytesAvx2(ranks + 32));
}

// All of a pass's hits at once: pext gathers the kept bits of each plane to the bottom, and
// zero fills the top.
VANTREL_TARGET_BMI2 inline void RemoveHitsPext(RankPlanes& planes, std::uint64_t hits) {
  const std::uint64_t keep = ~hits;
  planes.Bit[0] = _pext_u64(planes.Bit[0], keep);
  planes.Bit[1] = _pext_u64(planes.Bit[1], keep);
  planes.Bit[2] = _pext_u64(planes.Bit[2], keep);
  planes.Bit[3] = _pext_u64(planes.Bit[3], keep);
}

}  // namespace vantrel::kernel_detail
