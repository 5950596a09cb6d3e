#pragma once
// A block of legacy deals at once, one deck per byte lane of a vector register, written once for
// any register width. Row i holds the card at position i of every lane's deck, so the swap of
// position i with partner j (j below i, one per lane) is, for every row r below i, a compare of
// the partners with r and two blends. No deck's swap waits on the store of the swap before it,
// which is what holds a deck shuffled in memory back, and the decks need no gathers. The 156
// draws of the lanes come side by side from each deal's first seed through the jump tables of
// fast_deal.h, and a byte transpose turns the rows into one deck per 64 bytes, as the play wants
// them (the 512-bit width has a transpose of its own, wide_deal.h).
//
// A width is a record of static functions on its register (row_deal.h at 256 bits, wide_deal.h
// at 512), each with its own target attribute: these templates carry none, so they come out for
// the instruction set of the entry that inlines them. The registers go by reference, never by
// value, so that the templates' own bodies (never called, only inlined) pass none of them in
// another instruction set's way, and a row is the plain vector type rather than the intrinsics'
// one, which may alias anything and so, through references, kept the sweeps' state in memory.
// The templates are always inlined: left to clang's own choice, they stayed functions of no
// target, which cannot inline the width's operations (a run took 3.7 to 6.9 times as long). A
// template called from code of no target (a lambda) goes through a function of the width's
// target that calls it (AdvanceWideSweeps).
//
// What a width gives:
//   Row, Lanes                the register (a plain vector type) and a compare's result
//   kLanes                    its bytes
//   kBlocks                   its 128-bit blocks (for TransposeRows)
//   Load, Store               a row from and to aligned memory
//   Bytes                     every byte one value
//   Equal, Take               lanes equal; `into` takes `from` in those lanes
//   Words, MultiplyAdd, MultiplyEven, HighWords
//                             32-bit arithmetic of the draws (see DrawRowPartners)
//   PartnerRow                the partners of every lane, one byte each, from the draws' products
//   InterleaveLow, InterleaveHigh, StoreDeckBlocks (for TransposeRows)
//                             bytes of two rows interleaved within each 128-bit block; kBlocks
//                             rows' 128-bit blocks, exchanged and stored into decks

#include <cstdint>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

// [r]: every byte r, what a lane's partner is compared with at row r (a width reads the first
// kLanes bytes).
struct RowNumberTable {
  alignas(64) std::uint8_t Row[64][64];
};

constexpr RowNumberTable MakeRowNumberTable() {
  RowNumberTable table{};
  for (int r = 0; r < 64; ++r)
    for (int d = 0; d < 64; ++d) table.Row[r][d] = static_cast<std::uint8_t>(r);
  return table;
}

alignas(64) inline constexpr RowNumberTable kRowNumbers = MakeRowNumberTable();

// The ordered deck in every lane: row i all rank i mod 13 + 1, rows 52..63 zero.
template <class W, class Deal>
[[gnu::always_inline]] inline void FillOrderedRows(Deal& deal) {
  for (int i = 0; i < 64; ++i) {
    typename W::Row row;
    W::Bytes(row, static_cast<std::uint8_t>(i < kDeckSize ? i % kRanks + 1 : 0));
    W::Store(deal.Rows[i], row);
  }
}

// Every lane's 156 partners, 0-based, from the lanes' first seeds, 32 bits a lane in
// first[0..3]: draw k of a lane is the high half of seed_k x bound_k, seed_k being
// Multiplier[k] x the lane's first seed + Increment[k] (kDealDraws). The draws depend on the
// first seeds alone, so they form no chain.
template <class W, class Deal>
[[gnu::always_inline]] inline void DrawRowPartners(const typename W::Row (&first)[4], Deal& deal) {
  for (int k = 0; k < kDrawsPerDeal; ++k) {
    typename W::Row multiplier, increment, bound;
    W::Words(multiplier, kDealDraws.Multiplier[k]);
    W::Words(increment, kDealDraws.Increment[k]);
    W::Words(bound, kDealDraws.Bound[k]);
    // 32 x 32 -> 64-bit products of the even words and of the odd ones; the partner (below 52)
    // is the high half of each.
    typename W::Row even[4], odd[4];
    for (int q = 0; q < 4; ++q) {
      typename W::Row drawSeed, high;
      W::MultiplyAdd(drawSeed, first[q], multiplier, increment);
      W::MultiplyEven(even[q], drawSeed, bound);
      W::HighWords(high, drawSeed);
      W::MultiplyEven(odd[q], high, bound);
    }
    typename W::Row partners;
    W::PartnerRow(partners, even, odd);
    W::Store(deal.Partners[k], partners);
  }
}

// The swaps run as sweeps of four steps, at positions Top, Top - 1, Top - 2 and Top - 3 of a
// pass in that order: each row below the four is loaded and stored once for the four steps,
// which is what bounds the swaps otherwise. A pass (positions 51 down to 0) is 13 sweeps; the
// step at 0 swaps the top card with itself and changes nothing. A sweep can stop after any row
// and go on later, so that the swaps of one block can run between the passes of the block
// before (the play leaves the vector units mostly idle).
inline constexpr int kSweepSteps = 4;
inline constexpr int kSweepPasses = 3;
static_assert(kDeckSize % kSweepSteps == 0, "a pass is whole sweeps");

// The sweeps of a deal in the order the loops that sweep beside the play step through them
// (pair_pass.h, wide_pass.h), in byte offsets for rows of `rowBytes`: sweep s is pass s / 13 and
// top position 51 - 4 (s mod 13); its top and lowest rows (Top, Low) from the deal's rows, its
// first step's partners (Partners) from `partnersBase` before the rows' start (where the loop
// addresses them from), and the last row from which `rowsPerRound` rows still lie below its four
// (Last, negative where fewer do).
struct SweepStepOffsets {
  std::int32_t Top;
  std::int32_t Low;
  std::int32_t Partners;
  std::int32_t Last;
};

inline constexpr int kSweepsPerPass = kDeckSize / kSweepSteps;
inline constexpr int kSweepsPerDeal = kSweepPasses * kSweepsPerPass;

struct SweepSchedule {
  SweepStepOffsets Sweep[kSweepsPerDeal];
};

constexpr SweepSchedule MakeSweepSchedule(int rowBytes, int partnersBase, int rowsPerRound) {
  SweepSchedule schedule{};
  for (int s = 0; s < kSweepsPerDeal; ++s) {
    const int pass = s / kSweepsPerPass;
    const int top = kDeckSize - 1 - kSweepSteps * (s % kSweepsPerPass);
    const int low = top - (kSweepSteps - 1);
    const int firstDraw = pass * kDeckSize + (kDeckSize - 1 - top);
    schedule.Sweep[s] = {rowBytes * top, rowBytes * low, rowBytes * firstDraw - partnersBase,
                         rowBytes * (low - rowsPerRound)};
  }
  return schedule;
}

// A fair deal's partners take the place of the legacy deal's last pass, so that the sweeps run
// them from there: Partners[kFairFirstDraw + 51 - i] is position i's, [.. + 51] (position 0)
// zero.
inline constexpr int kFairSweepPass = kSweepPasses - 1;
inline constexpr int kFairFirstDraw = kFairSweepPass * kDeckSize;
static_assert(kFairFirstDraw + kDeckSize == kDrawsPerDeal, "the fair pass is the deal's last");

template <class W>
struct RowSweep {
  typename W::Row Partner[kSweepSteps];
  typename W::Row Own[kSweepSteps];    // the card at each step's position when its step comes
  typename W::Row Taken[kSweepSteps];  // the card each step takes from its partner, so far
  int Pass = 0;
  int Top = kDeckSize - 1;
  int Row = 0;  // the next row below the four to visit
};

template <class W>
[[gnu::always_inline]] inline int SweepLow(const RowSweep<W>& sweep) {
  return sweep.Top - (kSweepSteps - 1);
}

template <class W>
[[gnu::always_inline]] inline bool RowSweepsDone(const RowSweep<W>& sweep) {
  return sweep.Pass == kSweepPasses;
}

// Loads the sweep's partners and settles the partners among its own four positions, step by
// step: an earlier step may have moved a card into a later step's position.
template <class W, class Deal>
[[gnu::always_inline]] inline void BeginRowSweep(RowSweep<W>& sweep, Deal& deal) {
  const int low = SweepLow(sweep);
  const int firstDraw = sweep.Pass * kDeckSize + (kDeckSize - 1 - sweep.Top);
  typename W::Row group[kSweepSteps];  // group[x] is position low + x
  for (int x = 0; x < kSweepSteps; ++x) {
    W::Load(sweep.Partner[x], deal.Partners[firstDraw + x]);
    W::Load(group[x], deal.Rows[low + x]);
  }
  for (int f = 0; f < kSweepSteps; ++f) {
    const int at = kSweepSteps - 1 - f;
    sweep.Own[f] = group[at];
    sweep.Taken[f] = group[at];
    for (int x = at - 1; x >= 0; --x) {
      typename W::Row number;
      typename W::Lanes lanes;
      W::Load(number, kRowNumbers.Row[low + x]);
      W::Equal(lanes, sweep.Partner[f], number);
      W::Take(sweep.Taken[f], lanes, group[x]);
      W::Take(group[x], lanes, sweep.Own[f]);
    }
  }
  for (int x = 0; x < kSweepSteps; ++x) W::Store(deal.Rows[low + x], group[x]);
  sweep.Row = 0;
}

// The four steps on the next row below them. A row is a partner in a lane at most once per
// step, so the blends of one step never meet in a lane.
template <class W, class Deal>
[[gnu::always_inline]] inline void SweepRow(RowSweep<W>& sweep, Deal& deal) {
  const int r = sweep.Row++;
  typename W::Row row, number;
  W::Load(row, deal.Rows[r]);
  W::Load(number, kRowNumbers.Row[r]);
  for (int f = 0; f < kSweepSteps; ++f) {
    typename W::Lanes lanes;
    W::Equal(lanes, sweep.Partner[f], number);
    W::Take(sweep.Taken[f], lanes, row);
    W::Take(row, lanes, sweep.Own[f]);
  }
  W::Store(deal.Rows[r], row);
}

// Puts each step's card in its position and moves on to the next sweep.
template <class W, class Deal>
[[gnu::always_inline]] inline void EndRowSweep(RowSweep<W>& sweep, Deal& deal) {
  for (int f = 0; f < kSweepSteps; ++f) W::Store(deal.Rows[sweep.Top - f], sweep.Taken[f]);
  sweep.Top -= kSweepSteps;
  if (sweep.Top < 0) {
    sweep.Top = kDeckSize - 1;
    ++sweep.Pass;
  }
}

// From pass `firstPass` on: a legacy deal makes all three, a fair one the last alone.
template <class W, class Deal>
[[gnu::always_inline]] inline void StartRowSweeps(RowSweep<W>& sweep, Deal& deal, int firstPass) {
  sweep.Pass = firstPass;
  sweep.Top = kDeckSize - 1;
  BeginRowSweep(sweep, deal);
}

// Up to `rows` rows of the sweeps, or the end of a sweep and the start of the next.
template <class W, class Deal>
[[gnu::always_inline]] inline void AdvanceRowSweeps(RowSweep<W>& sweep, Deal& deal, int rows) {
  if (RowSweepsDone(sweep)) return;
  if (sweep.Row + rows <= SweepLow(sweep)) {
    for (int k = 0; k < rows; ++k) SweepRow(sweep, deal);
    return;
  }
  while (sweep.Row < SweepLow(sweep)) SweepRow(sweep, deal);
  EndRowSweep(sweep, deal);
  if (!RowSweepsDone(sweep)) BeginRowSweep(sweep, deal);
}

template <class W, class Deal>
[[gnu::always_inline]] inline void FinishRowSweeps(RowSweep<W>& sweep, Deal& deal) {
  while (!RowSweepsDone(sweep)) {
    while (sweep.Row < SweepLow(sweep)) SweepRow(sweep, deal);
    EndRowSweep(sweep, deal);
    if (!RowSweepsDone(sweep)) BeginRowSweep(sweep, deal);
  }
}

// The three passes of i = 51 down to 0 (0-based positions).
template <class W, class Deal>
[[gnu::always_inline]] inline void RowSwaps(Deal& deal) {
  RowSweep<W> sweep;
  StartRowSweeps(sweep, deal, 0);
  FinishRowSweeps(sweep, deal);
}

// Rows [position][lane] to decks [lane][position]. Four rounds of interleaving v[i] with
// v[i + 8] on sixteen rows turn (row, lane) into (lane, row) within each 128-bit block: after
// them block k of v[j] is lane 16k + j's 16 cards. The rows go back in place, and kBlocks of
// them, 16 positions apart, exchange their blocks into decks.
template <class W, class Deal>
[[gnu::always_inline]] inline void TransposeRows(Deal& deal, std::uint8_t (*decks)[64]) {
  for (int group = 0; group < 4; ++group) {
    typename W::Row v[16];
    for (int x = 0; x < 16; ++x) W::Load(v[x], deal.Rows[16 * group + x]);
    for (int round = 0; round < 4; ++round) {
      typename W::Row next[16];
      for (int i = 0; i < 8; ++i) {
        W::InterleaveLow(next[2 * i], v[i], v[i + 8]);
        W::InterleaveHigh(next[2 * i + 1], v[i], v[i + 8]);
      }
      for (int i = 0; i < 16; ++i) v[i] = next[i];
    }
    for (int j = 0; j < 16; ++j) W::Store(deal.Rows[16 * group + j], v[j]);
  }
  for (int first = 0; first < 4; first += W::kBlocks)
    for (int j = 0; j < 16; ++j) {
      typename W::Row blocks[W::kBlocks];
      for (int b = 0; b < W::kBlocks; ++b) W::Load(blocks[b], deal.Rows[16 * (first + b) + j]);
      W::StoreDeckBlocks(blocks, decks, j, 16 * first);
    }
}

// The deal of a block from its lanes' first seeds: partners, the ordered rows, the swaps, and
// the decks.
template <class W, class Deal>
[[gnu::always_inline]] inline void DealRowsOfFirstSeeds(const typename W::Row (&first)[4],
                                                        Deal& deal, std::uint8_t (*decks)[64]) {
  DrawRowPartners<W>(first, deal);
  FillOrderedRows<W>(deal);
  RowSwaps<W>(deal);
  TransposeRows<W>(deal, decks);
}

}  // namespace vantrel::kernel_detail
