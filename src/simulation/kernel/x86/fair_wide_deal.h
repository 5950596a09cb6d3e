#pragma once
// Sixty-four fair decks at once: the PCG engines of 64 consecutive games of a run, eight to a
// 512-bit register, make their Fisher-Yates draws side by side, and the swaps run on the rows of
// the wide deal (wide_deal.h), one pass from position 51 down. Each deck is the one that
// FairShuffle deals for its seed and game number, draw for draw: a draw that Lemire's method
// rejects (about one deck in six million) is drawn again for its own lane alone (fair_lanes.h).

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/fair_lanes.h"
#include "simulation/kernel/x86/wide_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"
#include "simulation/rules/fair_deck.h"

namespace vantrel::kernel_detail {

using WideFairLanes = FairLanes<kWideLanes>;

// The zero-masked forms keeping every lane are the plain instructions; the plain intrinsics trip
// a false uninitialised warning in GCC 12 (see ByteRows512).
VANTREL_TARGET_AVX512 inline __m512i Srl64(__m512i a, unsigned bits) {
  return _mm512_maskz_srli_epi64(0xFF, a, bits);
}

// The low 64 bits of a x the multiplier, from three 32 x 32 -> 64-bit products.
VANTREL_TARGET_AVX512 inline __m512i TimesPcgMultiplier(__m512i a) {
  const __mmask8 all = 0xFF;
  const __m512i low = _mm512_set1_epi64(static_cast<long long>(kPcgMultiplier & 0xFFFFFFFFu));
  const __m512i high = _mm512_set1_epi64(static_cast<long long>(kPcgMultiplier >> 32));
  const __m512i lowProduct = _mm512_maskz_mul_epu32(all, a, low);
  const __m512i cross =
      _mm512_add_epi64(_mm512_maskz_mul_epu32(all, _mm512_maskz_srli_epi64(all, a, 32), low),
                       _mm512_maskz_mul_epu32(all, a, high));
  return _mm512_add_epi64(lowProduct, _mm512_maskz_slli_epi64(all, cross, 32));
}

// The output of each lane's state in the low half of its 64 bits: the rotation count is in the
// low half of its own lane, so a 32-bit rotate of the whole register rotates the right bits.
VANTREL_TARGET_AVX512 inline __m512i PcgOutputs(__m512i state) {
  const __m512i xorshifted = Srl64(_mm512_xor_si512(Srl64(state, 18), state), 27);
  return _mm512_maskz_rorv_epi32(0xFFFF, xorshifted, Srl64(state, 59));
}

// A register's engines and products after a draw.
struct FairDraw {
  __m512i State;
  __m512i Product;
};

// Lanes `rejected` of a register drew a product whose low half lies below the bound: those at
// or above 2^32 mod bound stand, the others draw again from their own engines, as BoundedDraw
// does. Rare enough to take lane by lane through memory, in a function of its own so that the
// common path keeps its engines in registers.
[[gnu::noinline, gnu::cold]] VANTREL_TARGET_AVX512 inline FairDraw RedrawRejected(
    __mmask8 rejected, std::uint32_t bound, __m512i increment, FairDraw draw) {
  alignas(64) std::uint64_t states[8], increments[8], products[8];
  _mm512_store_si512(states, draw.State);
  _mm512_store_si512(increments, increment);
  _mm512_store_si512(products, draw.Product);
  RedrawRejectedLanes(rejected, 8, bound, states, increments, products);
  return FairDraw{_mm512_load_si512(states), _mm512_load_si512(products)};
}

// Every lane's 51 Fisher-Yates partners, position 51's first, one byte a lane in the rows of
// the deal's last pass.
VANTREL_TARGET_AVX512 inline void DrawFairPartners(const WideFairLanes& lanes, WideDeal& deal) {
  constexpr int kRegisters = kWideLanes / 8;
  __m512i state[kRegisters], increment[kRegisters];
  for (int q = 0; q < kRegisters; ++q) {
    state[q] = _mm512_load_si512(lanes.State + 8 * q);
    increment[q] = _mm512_load_si512(lanes.Increment + 8 * q);
  }
  const __mmask8 all = 0xFF;
  const __m512i lowHalf = _mm512_set1_epi64(0xFFFFFFFFu);
  for (int i = kDeckSize - 1; i > 0; --i) {
    const auto bound = static_cast<std::uint32_t>(i + 1);
    const __m512i bounds = _mm512_set1_epi64(bound);
    std::uint8_t* row = deal.Partners[kFairFirstDraw + kDeckSize - 1 - i];
    for (int q = 0; q < kRegisters; ++q) {
      __m512i product = _mm512_maskz_mul_epu32(all, PcgOutputs(state[q]), bounds);
      state[q] = _mm512_add_epi64(TimesPcgMultiplier(state[q]), increment[q]);
      const __mmask8 rejected = _mm512_cmplt_epu64_mask(_mm512_and_si512(product, lowHalf), bounds);
      if (rejected != 0) [[unlikely]] {
        const FairDraw redrawn =
            RedrawRejected(rejected, bound, increment[q], FairDraw{state[q], product});
        state[q] = redrawn.State;
        product = redrawn.Product;
      }
      // The partner, below the bound, is the high half's low byte.
      _mm_storel_epi64(reinterpret_cast<__m128i*>(row + 8 * q),
                       _mm512_maskz_cvtepi64_epi8(all, Srl64(product, 32)));
    }
  }
  _mm512_store_si512(deal.Partners[kDrawsPerDeal - 1], _mm512_setzero_si512());
}

// The partners of games first..first + 63 of a run seeded `seed`; returns the pass their sweeps
// start from. Not inlined: inlined into a run's loop, it slowed the legacy deals' play beside it
// (a run at limit 13 took 1.08 times as long).
[[gnu::noinline]] VANTREL_TARGET_AVX512 inline int DrawFairWidePartners(std::uint32_t seed,
                                                                        std::int64_t first,
                                                                        WideDeal& deal) {
  WideFairLanes lanes;
  FairLanesOfGames(seed, first, lanes);
  DrawFairPartners(lanes, deal);
  return kFairSweepPass;
}

// The fair decks of games first..first + 63 of a run seeded `seed`.
VANTREL_TARGET_AVX512 inline void DealFairWideBlock(std::uint32_t seed, std::int64_t first,
                                                    WideDeal& deal, WideDecks& decks) {
  const int firstPass = DrawFairWidePartners(seed, first, deal);
  FillOrderedRows<ByteRows512>(deal);
  WideSweep sweep;
  StartRowSweeps(sweep, deal, firstPass);
  FinishRowSweeps(sweep, deal);
  TransposeWideRows(deal, decks);
}

}  // namespace vantrel::kernel_detail
