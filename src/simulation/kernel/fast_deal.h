#pragma once
// Dealing without the draw-by-draw chain: the seed before each of a deal's 156 draws is an
// affine map of the deal's first seed, so all its swap partners are computed side by side (eight
// at a time with AVX2, x86/avx2_draws.h), then the swaps run on their own.

#include <array>
#include <cstdint>

#include "simulation/rules/deck.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/shuffle.h"

#if defined(__SSE2__)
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
