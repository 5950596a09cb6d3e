#pragma once
// Dealing without the draw-by-draw chain: the seed before each of a deal's 156 draws is an
// affine map of the deal's first seed, so all its swap partners are computed side by side (eight
// at a time with AVX2), then the swaps run on their own.

#include <array>
#include <cstdint>

#include "simulation/kernel/kernel_target.h"
#include "simulation/rules/deck.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/shuffle.h"

#ifdef VANTREL_X86_KERNELS
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel::kernel_detail {

// A deal's draws, padded to whole vectors of eight.
inline constexpr int kPartnerSlots = 160;
static_assert(kPartnerSlots >= kDrawsPerDeal && kPartnerSlots % 32 == 0,
              "the AVX2 draws fill the partners 32 at a time");

// Draw k (0-based) of a deal: seed_k = Multiplier[k] * seed + Increment[k], and the partner of
// position 52 - (k mod 52) is floor(seed_k * Bound[k] / 2^32), 0-based.
struct DealDrawTables {
  alignas(32) std::uint32_t Multiplier[kPartnerSlots];
  alignas(32) std::uint32_t Increment[kPartnerSlots];
  alignas(32) std::uint32_t Bound[kPartnerSlots];
};

constexpr DealDrawTables MakeDealDrawTables() {
  DealDrawTables tables{};
  LcgJump jump;
  for (int k = 0; k < kPartnerSlots; ++k) {
    jump = Then(jump, LcgJump{kLcgMultiplier, kLcgIncrement});
    tables.Multiplier[k] = jump.Multiplier;
    tables.Increment[k] = jump.Increment;
    tables.Bound[k] =
        k < kDrawsPerDeal ? static_cast<std::uint32_t>(kDeckSize - 1 - k % kDeckSize) : 0;
  }
  return tables;
}

inline constexpr DealDrawTables kDealDraws = MakeDealDrawTables();
inline constexpr LcgJump kDealJump = LcgJumpOf(kDrawsPerDeal);

// A deck for the fast path: ranks in 32-bit words (byte-sized swaps run slower on the cores
// measured), zero past the 52 cards so that whole vectors can be read.
using DeckWords = std::array<std::uint32_t, 64>;

// A deal's swap partners, 0-based, one byte each.
using DealPartners = std::array<std::uint8_t, kPartnerSlots>;

constexpr DeckWords MakeOrderedWords() {
  DeckWords words{};
  for (int i = 0; i < kDeckSize; ++i) words[i] = static_cast<std::uint32_t>(i % kRanks + 1);
  return words;
}

alignas(32) inline constexpr DeckWords kOrderedWords = MakeOrderedWords();

// A fresh deck by whole vector moves. A plain assignment compiles to a `rep stos` of the whole
// deck (the table ends in zeros) and then stores of its cards, which costs more than the copy.
inline void FillOrderedPortable(DeckWords& deck) {
#if defined(__SSE2__)
  for (int i = 0; i < 64; i += 4)
    _mm_store_si128(reinterpret_cast<__m128i*>(deck.data() + i),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(kOrderedWords.data() + i)));
#else
  deck = kOrderedWords;
#endif
}

inline void DealPartnersPortable(std::uint32_t seed, DealPartners& partners) {
  for (int k = 0; k < kDrawsPerDeal; ++k) {
    const std::uint32_t drawSeed = kDealDraws.Multiplier[k] * seed + kDealDraws.Increment[k];
    partners[k] = static_cast<std::uint8_t>(
        (static_cast<std::uint64_t>(drawSeed) * kDealDraws.Bound[k]) >> 32);
  }
}

#ifdef VANTREL_X86_KERNELS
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
#endif

// Three passes of i = 52 down to 1 swapping position i with its partner (the step for i = 1
// swaps the top card with itself). The partners are read four to a load: the swaps are bound by
// loads and stores.
inline void ShuffleWords(DeckWords& deck, const DealPartners& partners) {
  for (int pass = 0; pass < 3; ++pass) {
    int i = kDeckSize - 1;
    for (int word = 0; word < kDeckSize / 4; ++word) {
      const std::uint8_t* p = partners.data() + pass * kDeckSize + 4 * word;
      std::uint32_t four = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
      for (int step = 0; step < 4; ++step, --i, four >>= 8) {
        const std::uint32_t j = four & 0xFF;
        const std::uint32_t card = deck[i];
        deck[i] = deck[j];
        deck[j] = card;
      }
    }
  }
}

inline Deck DeckFromWords(const DeckWords& words) {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = static_cast<Rank>(words[i]);
  return deck;
}

}  // namespace vantrel::kernel_detail
