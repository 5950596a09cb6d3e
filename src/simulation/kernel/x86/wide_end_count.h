#pragma once
// The avx512 kernel's odds count each game's end straight into the counts: its cuts (one
// register of 32-bit lanes, wide_play.h) widened to words and added into the cut words in two
// 512-bit steps, and its final end into the words of its longest streak (all_limits_count.h).
// The C++ play counts a game as it ends; the assembly (wide_pass.h) keeps a game's word and its
// cuts' register at its index and the block's ends are counted after it, in game order. Before,
// each game stored 16 cuts that a count after the block read back in four 256-bit steps and added a
// whole tally's fields per game: about 9 % of the odds' time.

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "simulation/kernel/all_limits_count.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/kernel/x86/wide_play.h"
#include "simulation/kernel/x86/x86_target.h"

namespace vantrel::kernel_detail {

// Cuts noted as WithCuts notes them, the game counted into `Counts` when it ends.
struct CountedCuts {
  static constexpr bool kNotes = true;
};

template <>
struct BlockOutcomes<CountedCuts> {
  AllLimitsCounts* Counts;
};

// The cut words of eight slots (CutWordOf), added into `words` in the slots reached.
VANTREL_TARGET_AVX512 inline void AddWideCutWords(std::uint64_t* words, __m512i cuts) {
  const __m512i none = _mm512_set1_epi64(static_cast<long long>(kNoCut));
  const __mmask8 reached = _mm512_cmpneq_epu64_mask(cuts, none);
  const __mmask8 underTen = _mm512_cmplt_epu64_mask(_mm512_and_si512(cuts, _mm512_set1_epi64(0xFF)),
                                                    _mm512_set1_epi64(10));
  // The cycles' field moved up to bit 32, and the one loss. (The zero-masked shift keeping every
  // lane is the plain instruction; the plain intrinsic trips a false uninitialised warning in
  // GCC 12, see wide_deal.h.)
  const __m512i cycles = _mm512_and_si512(
      _mm512_maskz_slli_epi64(0xFF, cuts, kCutCyclesShift - kWordCyclesShift),
      _mm512_set1_epi64(static_cast<long long>(kWordFieldMask << kCutCyclesShift)));
  __m512i add = _mm512_or_si512(cycles, _mm512_set1_epi64(1));
  add = _mm512_mask_or_epi64(add, underTen, add, _mm512_set1_epi64(1 << kCutMoralShift));
  const __m512i sum = _mm512_loadu_si512(words);
  _mm512_storeu_si512(words, _mm512_mask_add_epi64(sum, reached, sum, add));
}

// A game's end (found by overload from the play, wide_play.h): the cut slots 0..15, of which 0
// is scratch and 14..15 never reached, and its final end by its longest streak.
VANTREL_TARGET_AVX512 inline void KeepWideEnd(const BlockOutcomes<CountedCuts>& outcomes, int,
                                              const WideGame& end, const WideCuts& cuts) {
  AllLimitsCounts& counts = *outcomes.Counts;
  const WideCutWords words = WidenWideCuts(cuts);
  AddWideCutWords(counts.CutWords.data(), words.Low);
  AddWideCutWords(counts.CutWords.data() + 8, words.High);
  CountFinalWords(counts, end.Word, std::popcount(words.Reached & ~1u));  // [0] takes the hits
}

}  // namespace vantrel::kernel_detail
