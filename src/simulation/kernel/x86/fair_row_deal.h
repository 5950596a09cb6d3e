#pragma once
// Thirty-two fair decks at once on AVX2, the fair wide deal's way (fair_wide_deal.h) on the row
// deal (row_deal.h): the PCG engines of 32 consecutive games, four to a 256-bit register, make
// their Fisher-Yates draws side by side, and the swaps are one pass of the row deal's sweeps.
// AVX2 has no 32-bit rotate nor unsigned 64-bit compare: the rotate is two shifts, and the
// compare a signed one, both sides being below 2^32.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/fair_lanes.h"
#include "simulation/kernel/x86/row_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

using RowFairLanes = FairLanes<kRowLanes>;

// The low 64 bits of a x pcg32's multiplier, from three 32 x 32 -> 64-bit products.
VANTREL_TARGET_AVX2 inline __m256i TimesPcgMultiplierAvx2(__m256i a) {
  const __m256i low = _mm256_set1_epi64x(static_cast<long long>(kPcgMultiplier & 0xFFFFFFFFu));
  const __m256i high = _mm256_set1_epi64x(static_cast<long long>(kPcgMultiplier >> 32));
  const __m256i cross =
      _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), low), _mm256_mul_epu32(a, high));
  return _mm256_add_epi64(_mm256_mul_epu32(a, low), _mm256_slli_epi64(cross, 32));
}

// The output of each lane's state in the low half of its 64 bits (the high half is not used).
VANTREL_TARGET_AVX2 inline __m256i PcgOutputsAvx2(__m256i state) {
  const __m256i xorshifted =
      _mm256_srli_epi64(_mm256_xor_si256(_mm256_srli_epi64(state, 18), state), 27);
  const __m256i rotation = _mm256_srli_epi64(state, 59);
  // A shift by 32 gives zero, so a rotation by 0 keeps the word.
  return _mm256_or_si256(
      _mm256_srlv_epi32(xorshifted, rotation),
      _mm256_sllv_epi32(xorshifted, _mm256_sub_epi32(_mm256_set1_epi64x(32), rotation)));
}

// A register's engines and products after a draw.
struct FairRowDraw {
  __m256i State;
  __m256i Product;
};

[[gnu::noinline, gnu::cold]] VANTREL_TARGET_AVX2 inline FairRowDraw RedrawRejectedAvx2(
    unsigned rejected, std::uint32_t bound, __m256i increment, FairRowDraw draw) {
  alignas(32) std::uint64_t states[4], increments[4], products[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(states), draw.State);
  _mm256_store_si256(reinterpret_cast<__m256i*>(increments), increment);
  _mm256_store_si256(reinterpret_cast<__m256i*>(products), draw.Product);
  RedrawRejectedLanes(rejected, 4, bound, states, increments, products);
  return FairRowDraw{_mm256_load_si256(reinterpret_cast<const __m256i*>(states)),
                     _mm256_load_si256(reinterpret_cast<const __m256i*>(products))};
}

// Every lane's 51 Fisher-Yates partners, position 51's first, in the rows of the deal's last
// pass (kFairFirstDraw on), so that the sweeps run them as that pass; the last row (position 0)
// zero. Any deal with the rows' Partners takes them (RowDeal, AheadRowDeal).
template <class Deal>
VANTREL_TARGET_AVX2 inline void DrawFairRowPartners(const RowFairLanes& lanes, Deal& deal) {
  constexpr int kRegisters = kRowLanes / 4;
  __m256i state[kRegisters], increment[kRegisters];
  for (int q = 0; q < kRegisters; ++q) {
    state[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.State + 4 * q));
    increment[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.Increment + 4 * q));
  }
  const __m256i lowHalf = _mm256_set1_epi64x(0xFFFFFFFFu);
  // The partners' words (the products' high halves) to the low 128 bits, in lane order.
  const __m256i highHalves = _mm256_setr_epi32(1, 3, 5, 7, 0, 0, 0, 0);
  for (int i = kDeckSize - 1; i > 0; --i) {
    const auto bound = static_cast<std::uint32_t>(i + 1);
    const __m256i bounds = _mm256_set1_epi64x(bound);
    __m128i partners[kRegisters];
    for (int q = 0; q < kRegisters; ++q) {
      __m256i product = _mm256_mul_epu32(PcgOutputsAvx2(state[q]), bounds);
      state[q] = _mm256_add_epi64(TimesPcgMultiplierAvx2(state[q]), increment[q]);
      const auto rejected = static_cast<unsigned>(_mm256_movemask_pd(
          _mm256_castsi256_pd(_mm256_cmpgt_epi64(bounds, _mm256_and_si256(product, lowHalf)))));
      if (rejected != 0) [[unlikely]] {
        const FairRowDraw redrawn =
            RedrawRejectedAvx2(rejected, bound, increment[q], FairRowDraw{state[q], product});
        state[q] = redrawn.State;
        product = redrawn.Product;
      }
      partners[q] = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(product, highHalves));
    }
    // Words of lanes 0-3, 4-7, ... to bytes, in lane order.
    const __m128i low = _mm_packus_epi16(_mm_packus_epi32(partners[0], partners[1]),
                                         _mm_packus_epi32(partners[2], partners[3]));
    const __m128i high = _mm_packus_epi16(_mm_packus_epi32(partners[4], partners[5]),
                                          _mm_packus_epi32(partners[6], partners[7]));
    _mm256_store_si256(
        reinterpret_cast<__m256i*>(deal.Partners[kFairFirstDraw + kDeckSize - 1 - i]),
        _mm256_set_m128i(high, low));
  }
  _mm256_store_si256(reinterpret_cast<__m256i*>(deal.Partners[kDrawsPerDeal - 1]),
                     _mm256_setzero_si256());
}

// The fair decks of games first..first + 31 of a run seeded `seed` into deal.Decks.
VANTREL_TARGET_AVX2 inline void DealFairRowBlock(std::uint32_t seed, std::int64_t first,
                                                 RowDeal& deal) {
  RowFairLanes lanes;
  FairLanesOfGames(seed, first, lanes);
  DrawFairRowPartners(lanes, deal);
  FillOrderedRows<ByteRows256>(deal);
  RowSweep<ByteRows256> sweep;
  StartRowSweeps(sweep, deal, kFairSweepPass);
  FinishRowSweeps(sweep, deal);
  TransposeRows<ByteRows256>(deal, deal.Decks);
}

}  // namespace vantrel::kernel_detail
