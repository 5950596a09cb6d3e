#pragma once
// The stock as four bit planes: bit i of Bit[b] is bit b of the rank at stock index i (0-based).
// A whole pass is compared with the calls in a few word operations, and its hits leave the
// stock in one compaction.

#include <bit>
#include <cstdint>

#include "simulation/deck.h"
#include "simulation/kernel_target.h"

#ifdef VANTREL_X86_KERNELS
#include <immintrin.h>
#endif

namespace vantrel {

struct RankPlanes {
  std::uint64_t Bit[4] = {0, 0, 0, 0};
};

// The calls of a pass begun with call offset 0 (the Ace): bit t holds call (t mod 13) + 1. A pass
// begun with offset c meets index i with call (c + i) mod 13 + 1, which is this pattern shifted
// down by c; 52 cards and c <= 12 stay within 64 bits.
constexpr RankPlanes MakeCallPlanes() {
  RankPlanes calls;
  for (int t = 0; t < 64; ++t) {
    const int call = t % kRanks + 1;
    for (int b = 0; b < 4; ++b) calls.Bit[b] |= static_cast<std::uint64_t>((call >> b) & 1) << t;
  }
  return calls;
}

inline constexpr RankPlanes kCallPlanes = MakeCallPlanes();

// The cards among the first `live` bits that meet their call in a pass begun with `callOffset`.
// Written out plane by plane: the planes must stay in registers, and a loop here invites the
// compiler to move them through vector registers and memory.
inline std::uint64_t HitsOfPass(const RankPlanes& stock, int callOffset, std::uint64_t live) {
  const std::uint64_t miss = (stock.Bit[0] ^ (kCallPlanes.Bit[0] >> callOffset)) |
                             (stock.Bit[1] ^ (kCallPlanes.Bit[1] >> callOffset)) |
                             (stock.Bit[2] ^ (kCallPlanes.Bit[2] >> callOffset)) |
                             (stock.Bit[3] ^ (kCallPlanes.Bit[3] >> callOffset));
  return ~miss & live;
}

// From 64 words of ranks (zero past the stock).
inline RankPlanes PlanesFromWordsPortable(const std::uint32_t* ranks) {
  RankPlanes planes;
  for (int i = 0; i < 64; ++i)
    for (int b = 0; b < 4; ++b)
      planes.Bit[b] |= static_cast<std::uint64_t>((ranks[i] >> b) & 1) << i;
  return planes;
}

inline Rank RankAt(const RankPlanes& planes, int index) {
  Rank rank = 0;
  for (int b = 0; b < 4; ++b) rank |= static_cast<Rank>((planes.Bit[b] >> index) & 1) << b;
  return rank;
}

// Removes the hits one at a time, the highest first, so that lower indices keep their places.
inline void RemoveHitsOneByOne(RankPlanes& planes, std::uint64_t hits, std::uint64_t /*live*/) {
  while (hits != 0) {
    const int index = 63 - std::countl_zero(hits);
    hits ^= std::uint64_t{1} << index;
    const std::uint64_t below = (std::uint64_t{1} << index) - 1;
    planes.Bit[0] = (planes.Bit[0] & below) | ((planes.Bit[0] >> 1) & ~below);
    planes.Bit[1] = (planes.Bit[1] & below) | ((planes.Bit[1] >> 1) & ~below);
    planes.Bit[2] = (planes.Bit[2] & below) | ((planes.Bit[2] >> 1) & ~below);
    planes.Bit[3] = (planes.Bit[3] & below) | ((planes.Bit[3] >> 1) & ~below);
  }
}

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 inline __m256i ThirtyTwoBytesAvx2(const std::uint32_t* ranks) {
  const __m256i low = _mm256_packus_epi32(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks)),
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks + 8)));
  const __m256i high = _mm256_packus_epi32(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks + 16)),
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ranks + 24)));
  // The packs work within 128-bit lanes; this puts the bytes back in stock order.
  return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high),
                                     _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// From 64 words of ranks (zero past the stock).
VANTREL_TARGET_AVX2 inline RankPlanes PlanesFromWordsAvx2(const std::uint32_t* ranks) {
  const __m256i low = ThirtyTwoBytesAvx2(ranks);
  const __m256i high = ThirtyTwoBytesAvx2(ranks + 32);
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

// All of a pass's hits at once: pext gathers the kept bits of each plane to the bottom.
VANTREL_TARGET_BMI2 inline void RemoveHitsPext(RankPlanes& planes, std::uint64_t hits,
                                               std::uint64_t live) {
  const std::uint64_t keep = live & ~hits;
  planes.Bit[0] = _pext_u64(planes.Bit[0], keep);
  planes.Bit[1] = _pext_u64(planes.Bit[1], keep);
  planes.Bit[2] = _pext_u64(planes.Bit[2], keep);
  planes.Bit[3] = _pext_u64(planes.Bit[3], keep);
}
#endif

}  // namespace vantrel
