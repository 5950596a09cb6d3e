#pragma once
// Sixty-four deals at once, one deck per byte lane of a 512-bit register: the deal in byte rows
// (byte_row_deal.h) on AVX-512, as the avx512 kernel deals a block's legacy games, its own
// transpose of the rows into decks, and the lane seeds that make a block's first seeds of one
// seed.

#include <immintrin.h>

#include <cstdint>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/x86/byte_row_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/shuffle.h"

namespace vantrel::kernel_detail {

inline constexpr int kWideLanes = 64;

// The first seed of lane d of a block is Multiplier[d] x seed + Increment[d], `seed` being the
// block's: d deals on (a run's games), d states on (every state of the generator), or a seed of
// the lane's own (Multiplier 0).
struct LaneSeeds {
  alignas(64) std::uint32_t Multiplier[kWideLanes];
  alignas(64) std::uint32_t Increment[kWideLanes];
};

constexpr LaneSeeds LaneSeedsOfStep(LcgJump step) {
  LaneSeeds lanes{};
  LcgJump jump;
  for (int d = 0; d < kWideLanes; ++d) {
    lanes.Multiplier[d] = jump.Multiplier;
    lanes.Increment[d] = jump.Increment;
    jump = Then(jump, step);
  }
  return lanes;
}

// Consecutive games of a run, and the jump from one block of them to the next.
inline constexpr LaneSeeds kRunLanes = LaneSeedsOfStep(kDealJump);
inline constexpr LcgJump kWideBlockJump = LcgJumpOf(std::uint64_t{kDrawsPerDeal} * kWideLanes);

// A deck as bytes, zero past its cards.
using DeckBytes = std::uint8_t[64];

// The draws of 16 lanes leave their partners in byte 4 of each 64-bit word of two registers,
// even lanes in the first and odd ones in the second; this index gathers them, lane by lane,
// into each 16 bytes of one register.
struct GatherPartnersIndex {
  alignas(64) std::uint8_t Byte[64];
};

constexpr GatherPartnersIndex MakeGatherPartnersIndex() {
  GatherPartnersIndex index{};
  for (int b = 0; b < 64; ++b) {
    const int lane = b % 16;
    index.Byte[b] = static_cast<std::uint8_t>((lane & 1) * 64 + 8 * (lane >> 1) + 4);
  }
  return index;
}

alignas(64) inline constexpr GatherPartnersIndex kGatherPartners = MakeGatherPartnersIndex();

// The working space of a block's deal, kept by the caller (about 18 KB).
struct WideDeal {
  alignas(64) std::uint8_t Partners[kDrawsPerDeal][64];  // [draw][lane]
  alignas(64) std::uint8_t Rows[64][64];                 // [position][lane]; rows 52..63 zero
};

// The decks of a block: [lane][position], zero past the 52 cards.
struct WideDecks {
  alignas(64) DeckBytes Deck[kWideLanes];
};

// A row of 64 lanes on AVX-512: a compare leaves a mask register, and a masked move takes by it.
// A row is the plain vector type, not __m512i, which may alias anything: through a reference to
// one the compiler kept the sweeps' state in memory rather than in registers (a run took 1.04 to
// 1.08 times as long). The zero-masked forms with every lane kept compile to the plain
// instructions; the plain intrinsics of the shifts and products trip a false
// uninitialised warning in GCC 12.
struct ByteRows512 {
  using Row = __v8di;
  using Lanes = __mmask64;
  static constexpr int kLanes = 64;

  VANTREL_TARGET_AVX512 static void Load(Row& row, const std::uint8_t* from) {
    row = _mm512_load_si512(from);
  }
  VANTREL_TARGET_AVX512 static void Store(std::uint8_t* to, const Row& row) {
    _mm512_store_si512(to, row);
  }
  VANTREL_TARGET_AVX512 static void Bytes(Row& row, std::uint8_t value) {
    row = _mm512_set1_epi8(static_cast<char>(value));
  }
  VANTREL_TARGET_AVX512 static void Equal(Lanes& lanes, const Row& a, const Row& b) {
    lanes = _mm512_cmpeq_epi8_mask(a, b);
  }
  VANTREL_TARGET_AVX512 static void Take(Row& into, const Lanes& lanes, const Row& from) {
    into = _mm512_mask_mov_epi8(into, lanes, from);
  }

  VANTREL_TARGET_AVX512 static void Words(Row& row, std::uint32_t value) {
    row = _mm512_set1_epi32(static_cast<int>(value));
  }
  VANTREL_TARGET_AVX512 static void MultiplyAdd(Row& out, const Row& a, const Row& multiplier,
                                                const Row& increment) {
    out = _mm512_add_epi32(_mm512_mullo_epi32(a, multiplier), increment);
  }
  VANTREL_TARGET_AVX512 static void MultiplyEven(Row& out, const Row& a, const Row& b) {
    out = _mm512_maskz_mul_epu32(0xFF, a, b);
  }
  VANTREL_TARGET_AVX512 static void HighWords(Row& out, const Row& a) {
    out = _mm512_maskz_srli_epi64(0xFF, a, 32);
  }
  // The partner is byte 4 of each product: one two-register permute a quarter gathers 16 lanes
  // into each 16 bytes, and three blends keep lanes 16q..16q+15 from quarter q.
  VANTREL_TARGET_AVX512 static void PartnerRow(Row& partners, const Row (&even)[4],
                                               const Row (&odd)[4]) {
    const __m512i gather = _mm512_load_si512(kGatherPartners.Byte);
    __m512i sixteen[4];
    for (int q = 0; q < 4; ++q) sixteen[q] = _mm512_permutex2var_epi8(even[q], gather, odd[q]);
    const __m512i low = _mm512_mask_blend_epi8(0xFFFF0000FFFF0000u, sixteen[0], sixteen[1]);
    const __m512i high = _mm512_mask_blend_epi8(0xFFFF0000FFFF0000u, sixteen[2], sixteen[3]);
    partners = _mm512_mask_blend_epi8(0xFFFFFFFF00000000u, low, high);
  }
};

static_assert(ByteRows512::kLanes == kWideLanes, "a wide deal is one register of lanes");

using WideSweep = RowSweep<ByteRows512>;

// The transpose of the rows into decks at 512 bits: six exchanges of an index bit of the row with
// one of the lane, the low three among eight consecutive rows, the high three among rows eight
// apart, each a vpermt2b of two rows. (The 256-bit way, byte unpacks on sixteen rows then an
// exchange of 128-bit blocks, made decks as fast alone but a run 1.09 to 1.11 times as long: the
// play beside it in the run's loop took it worse.) Stage t exchanges bit t of the row with bit t
// of the lane, between rows x and x + 2^t (bit t of x clear): the new row x takes Low[t] of the
// two, the new row x + 2^t High[t] (an index of 64 or more reads the second row).
struct WideTransposeTables {
  alignas(64) std::uint8_t Low[6][64];
  alignas(64) std::uint8_t High[6][64];
};

constexpr WideTransposeTables MakeWideTransposeTables() {
  WideTransposeTables tables{};
  for (int t = 0; t < 6; ++t) {
    const int bit = 1 << t;
    for (int d = 0; d < 64; ++d) {
      const bool high = (d & bit) != 0;
      tables.Low[t][d] = static_cast<std::uint8_t>(high ? 64 + (d ^ bit) : d);
      tables.High[t][d] = static_cast<std::uint8_t>(high ? 64 + d : d | bit);
    }
  }
  return tables;
}

alignas(64) inline constexpr WideTransposeTables kWideTransposeTables = MakeWideTransposeTables();

// One stage of the transpose on eight rows v[0..7], pairing v[x] with v[x + stride].
VANTREL_TARGET_AVX512 inline void TransposeStage(__m512i (&v)[8], int stage, int stride) {
  const __m512i low = _mm512_load_si512(kWideTransposeTables.Low[stage]);
  const __m512i high = _mm512_load_si512(kWideTransposeTables.High[stage]);
  for (int x = 0; x < 8; ++x) {
    if ((x & stride) != 0) continue;
    const __m512i a = v[x], b = v[x + stride];
    v[x] = _mm512_permutex2var_epi8(a, low, b);
    v[x + stride] = _mm512_permutex2var_epi8(a, high, b);
  }
}

// Rows [position][lane] to decks [lane][position].
VANTREL_TARGET_AVX512 inline void TransposeWideRows(WideDeal& deal, WideDecks& decks) {
  for (int g = 0; g < 8; ++g) {
    __m512i v[8];
    for (int x = 0; x < 8; ++x) v[x] = _mm512_load_si512(deal.Rows[8 * g + x]);
    TransposeStage(v, 0, 1);
    TransposeStage(v, 1, 2);
    TransposeStage(v, 2, 4);
    for (int x = 0; x < 8; ++x) _mm512_store_si512(deal.Rows[8 * g + x], v[x]);
  }
  for (int c = 0; c < 8; ++c) {
    __m512i v[8];
    for (int y = 0; y < 8; ++y) v[y] = _mm512_load_si512(deal.Rows[c + 8 * y]);
    TransposeStage(v, 3, 1);
    TransposeStage(v, 4, 2);
    TransposeStage(v, 5, 4);
    for (int y = 0; y < 8; ++y) _mm512_store_si512(decks.Deck[c + 8 * y], v[y]);
  }
}

// Every lane's 156 partners, from the block's seed and its lanes' seeds.
VANTREL_TARGET_AVX512 inline void DrawWidePartners(std::uint32_t seed, const LaneSeeds& lanes,
                                                   WideDeal& deal) {
  const __m512i blockSeed = _mm512_set1_epi32(static_cast<int>(seed));
  ByteRows512::Row first[4];
  for (int q = 0; q < 4; ++q)
    first[q] = _mm512_add_epi32(
        _mm512_mullo_epi32(_mm512_load_si512(lanes.Multiplier + 16 * q), blockSeed),
        _mm512_load_si512(lanes.Increment + 16 * q));
  DrawRowPartners<ByteRows512>(first, deal);
}

// Up to `rows` rows of the sweeps (AdvanceRowSweeps), compiled for AVX-512 here: the play calls
// it from a lambda of no target of its own, where the width's operations could not be inlined.
VANTREL_TARGET_AVX512 inline void AdvanceWideSweeps(WideSweep& sweep, WideDeal& deal, int rows) {
  AdvanceRowSweeps(sweep, deal, rows);
}

// Deals the 64 games of a block whose lane seeds `lanes` makes of `seed`.
VANTREL_TARGET_AVX512 inline void DealWideBlock(std::uint32_t seed, const LaneSeeds& lanes,
                                                WideDeal& deal, WideDecks& decks) {
  DrawWidePartners(seed, lanes, deal);
  FillOrderedRows<ByteRows512>(deal);
  RowSwaps<ByteRows512>(deal);
  TransposeWideRows(deal, decks);
}

// A deck of 32-bit words (zero past its cards) as bytes. (The zero-masked form keeping every
// lane is the plain instruction; see ByteRows512.)
VANTREL_TARGET_AVX512 inline void BytesFromWords(const DeckWords& words, DeckBytes& bytes) {
  for (int q = 0; q < 4; ++q)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 16 * q),
                     _mm512_maskz_cvtepi32_epi8(0xFFFF, _mm512_loadu_si512(words.data() + 16 * q)));
}

}  // namespace vantrel::kernel_detail
