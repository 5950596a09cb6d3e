#pragma once
// The avx2+pext kernel's bodies of PlayGameRange and PlayAllLimitsRange: a block's 64 games played
// two side by side by the pair loop in assembly (pair_pass.h) while the next block is dealt in
// byte rows beside them. The passes are integer work on general registers and leave the vector
// units idle; the next block's sweeps are vector work alone, so the loop sweeps three of their
// rows after each round of passes. What the play has not reached of them is swept after the
// block, as the blocks of PlayRangeInBlocks and PlayAllLimitsInBlocks are dealt; the games are the
// same.

#include <algorithm>
#include <cstdint>

#include "simulation/kernel/all_limits_count.h"
#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/all_limits_range_play.h"
#include "simulation/kernel/block_count.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fair_lanes.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/kernel/range_play.h"
#include "simulation/kernel/x86/byte_row_deal.h"
#include "simulation/kernel/x86/fair_row_deal.h"
#include "simulation/kernel/x86/pair_pass.h"
#include "simulation/kernel/x86/row_deal.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/game_deal.h"

namespace vantrel::kernel_detail {

#ifdef VANTREL_X86_ASM

inline constexpr int kAheadDeals = kBlockGames / kRowLanes;

// The next block while it is dealt: its deals of 32 (a variable of their own, whose rows the
// assembly reaches), what the sweeping loop holds in memory, and where the sweeps' registers are
// kept between its calls. FirstPass is the pass the sweeps start from: 0 for legacy decks, the
// last for fair ones.
struct RowsAhead {
  AheadRowDeal* Deals;
  PairSweepMemory Memory{};
  alignas(32) ByteRows256::Row Registers[3 * kSweepSteps]{};
  int FirstPass = 0;
};

// The record of `deals` with nothing to sweep yet.
inline RowsAhead RowsAheadOf(AheadRowDeal (&deals)[kAheadDeals]) {
  for (AheadRowDeal& deal : deals) StartAheadRowDeal(deal);
  RowsAhead ahead{deals};
  ahead.Memory.Done = 1;
  return ahead;
}

// Begins the sweeps of the deals whose partners are drawn and rows ordered.
VANTREL_TARGET_AVX2 inline void StartAheadSweeps(RowsAhead& ahead, int firstPass) {
  ahead.FirstPass = firstPass;
  RowSweep<ByteRows256> steps;
  StartRowSweeps(steps, ahead.Deals[0], firstPass);
  for (int f = 0; f < kSweepSteps; ++f) {
    ahead.Registers[f] = steps.Partner[f];
    ahead.Registers[kSweepSteps + f] = steps.Own[f];
    ahead.Registers[2 * kSweepSteps + f] = steps.Taken[f];
  }
  PairSweepMemory& memory = ahead.Memory;
  const SweepStepOffsets* first = &kSweepSchedule.Sweep[firstPass * kSweepsPerPass];
  memory.Rows = ahead.Deals[0].Rows[0];
  memory.LastRows = ahead.Deals[kAheadDeals - 1].Rows[0];
  memory.Sweep = first;
  memory.FirstSweep = first;
  memory.SweepsEnd = kSweepSchedule.Sweep + kSweepsPerDeal;
  memory.Cursor = memory.Rows;
  memory.Last = memory.Rows + first->Last;
  memory.Registers = ahead.Registers;
  memory.FirstEntry = kCallEntries.Entry;
  memory.Done = 0;
}

// The rest of the sweeps, from where the sweeping loop left them.
VANTREL_TARGET_AVX2 inline void FinishAheadSweeps(RowsAhead& ahead) {
  PairSweepMemory& memory = ahead.Memory;
  if (memory.Done != 0) return;
  const auto deal = static_cast<int>((memory.Rows - ahead.Deals[0].Rows[0]) /
                                     static_cast<std::ptrdiff_t>(sizeof(AheadRowDeal)));
  const auto sweep = static_cast<int>(memory.Sweep - kSweepSchedule.Sweep);
  RowSweep<ByteRows256> steps;
  steps.Pass = sweep / kSweepsPerPass;
  steps.Top = kDeckSize - 1 - kSweepSteps * (sweep % kSweepsPerPass);
  steps.Row = static_cast<int>((memory.Cursor - memory.Rows) / kRowLanes);
  for (int f = 0; f < kSweepSteps; ++f) {
    steps.Partner[f] = ahead.Registers[f];
    steps.Own[f] = ahead.Registers[kSweepSteps + f];
    steps.Taken[f] = ahead.Registers[2 * kSweepSteps + f];
  }
  FinishRowSweeps(steps, ahead.Deals[deal]);
  for (int d = deal + 1; d < kAheadDeals; ++d) {
    StartRowSweeps(steps, ahead.Deals[d], ahead.FirstPass);
    FinishRowSweeps(steps, ahead.Deals[d]);
  }
  memory.Done = 1;
}

// Four empty cuts, as the sweeping loop empties a slot's cuts.
alignas(32) inline constexpr GameWord kFourNoCuts[4] = {kNoCut, kNoCut, kNoCut, kNoCut};

// A block's games two side by side as PlayTwoByTwo plays them, the next block's sweeps beside
// their passes (PlayBlockPextSweeping) while any are left, then by the plain pair loop.
template <class Ops, class Cuts>
VANTREL_TARGET_AVX2_PEXT inline void PlayBlockSweeping(const RankPlanes* stocks, int count,
                                                       GameWord over,
                                                       const BlockOutcomes<Cuts>& outcomes,
                                                       RowsAhead& ahead) {
  PairSweepMemory& memory = ahead.Memory;
  if (count < 2 || memory.Done != 0) return PlayTwoByTwo<Ops, Cuts>(stocks, count, over, outcomes);
  PairCutContext context;
  Cuts::Start(context.CutsA);
  Cuts::Start(context.CutsB);
  memory.Over = over;
  memory.Stocks = stocks;
  if constexpr (Cuts::kNotes) {
    memory.Games = outcomes.Games;
    memory.Cuts = &context;
    memory.NoCuts = kFourNoCuts;
  } else {
    memory.Words = outcomes.Words;
  }
  memory.GameA = 0;
  memory.GameB = 1;
  memory.Next = 2;
  memory.Count = count;
  LiveGame a{stocks[0]}, b{stocks[1]};
  PlayBlockPextSweeping<Cuts>(a, b, memory);
  PlayTwoByTwoOn<Ops, Cuts>(stocks, count, over, outcomes, a, b, static_cast<int>(memory.GameA),
                            static_cast<int>(memory.GameB), static_cast<int>(memory.Next), context);
}

// The deals a range deals ahead: fair decks as games First, First + 1, ... of the seed RunSeed;
// legacy decks from first seeds Step apart, from Seed on.
struct AheadDeals {
  DeckKind Deck;
  std::uint32_t RunSeed;
  std::uint32_t Seed;
  LcgJump Step;
};

// The partners of the deals from game `first` on (fair decks; legacy ones go on from deals.Seed,
// which moves past them) into each deal of `ahead`, and its rows ordered. Returns the sweeps'
// first pass.
VANTREL_TARGET_AVX2 inline int DrawAheadPartners(AheadDeals& deals, std::int64_t first,
                                                 RowsAhead& ahead) {
  for (int d = 0; d < kAheadDeals; ++d) {
    AheadRowDeal& deal = ahead.Deals[d];
    if (deals.Deck == DeckKind::Uniform) {
      RowFairLanes lanes;
      FairLanesOfGames(deals.RunSeed, first + d * kRowLanes, lanes);
      DrawFairRowPartners(lanes, deal);
    } else {
      alignas(32) RowSeeds seeds;
      for (std::uint32_t& s : seeds) {
        s = deals.Seed;
        deals.Seed = Advance(deals.Step, deals.Seed);
      }
      ByteRows256::Row firstSeeds[4];
      for (int q = 0; q < 4; ++q)
        firstSeeds[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(seeds + 8 * q));
      DrawRowPartners<ByteRows256>(firstSeeds, deal);
    }
    FillOrderedRows<ByteRows256>(deal);
  }
  return deals.Deck == DeckKind::Uniform ? kFairSweepPass : 0;
}

// The rest of the sweeps of `ahead`, its deals to decks, and their stocks' planes.
VANTREL_TARGET_AVX2 inline void FinishAheadStocks(RowsAhead& ahead, RankPlanes* stocks) {
  FinishAheadSweeps(ahead);
  for (int d = 0; d < kAheadDeals; ++d) {
    AheadRowDeal& deal = ahead.Deals[d];
    TransposeRows<ByteRows256>(deal, deal.Decks);
    for (int k = 0; k < kRowLanes; ++k)
      stocks[d * kRowLanes + k] = PlanesFromBytesAvx2(deal.Decks[k]);
  }
}

template <class Ops>
void PlayRangeSweepingAhead(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  static_assert(kBlockGames % kRowLanes == 0, "a block is whole deals of 32");
  const GameWord over = OverAtLimit(range.StrikeLimit);
  AheadRowDeal deals[kAheadDeals];
  RowsAhead ahead = RowsAheadOf(deals);
  RankPlanes stocks[kBlockGames];
  GameWord words[kBlockGames];
  std::uint8_t firstPassHits[kBlockGames];
  AheadDeals aheadDeals{range.Deck, range.RunSeed, SeedBeforeGame(range.RunSeed, range.FirstGame),
                        kDealJump};
  const std::int64_t end = range.FirstGame + range.Count;
  if (range.Count > 0) {
    StartAheadSweeps(ahead, DrawAheadPartners(aheadDeals, range.FirstGame, ahead));
    FinishAheadStocks(ahead, stocks);
  }
  for (std::int64_t first = range.FirstGame; first < end; first += kBlockGames) {
    const int count = static_cast<int>(std::min<std::int64_t>(kBlockGames, end - first));
    const bool dealAhead = end - first > kBlockGames;
    // Taken while the planes are fresh from the deal, as PlayRangeInBlocks does.
    for (int i = 0; i < count; ++i)
      firstPassHits[i] = static_cast<std::uint8_t>(FirstPassHitsOfPlanes(stocks[i]));
    if (dealAhead)
      StartAheadSweeps(ahead, DrawAheadPartners(aheadDeals, first + kBlockGames, ahead));
    if (range.StrikeLimit < 1) {
      // No pass is played: every game is lost with its whole stock.
      for (int i = 0; i < count; ++i) words[i] = StartWord();
    } else {
      PlayBlockSweeping<Ops, NoCuts>(stocks, count, over, BlockOutcomes<NoCuts>{words}, ahead);
    }
    CountBlock(words, firstPassHits, count, first, range.Filters, tally, wins);
    if (dealAhead) {
      FinishAheadStocks(ahead, stocks);
    }
  }
}

// As PlayAllLimitsInBlocks does, each game noting its cuts, all counted after the block; the next
// block dealt beside the play as a run's is.
template <class Ops>
void PlayAllLimitsSweepingAhead(const AllLimitsRange& range, AllLimitsCounts& counts) {
  AheadRowDeal deals[kAheadDeals];
  RowsAhead ahead = RowsAheadOf(deals);
  RankPlanes stocks[kBlockGames];
  AllLimitsGame games[kBlockGames];
  std::uint8_t firstPassHits[kBlockGames];
  CutFlusher flusher{counts};
  AheadDeals aheadDeals{range.Deck, range.RunSeed, range.FirstSeed,
                        range.EveryState ? kNextState : kDealJump};
  if (range.Count > 0) {
    StartAheadSweeps(ahead, DrawAheadPartners(aheadDeals, range.First, ahead));
    FinishAheadStocks(ahead, stocks);
  }
  for (std::int64_t done = 0; done < range.Count; done += kBlockGames) {
    const int count = static_cast<int>(std::min<std::int64_t>(kBlockGames, range.Count - done));
    const bool dealAhead = range.Count - done > kBlockGames;
    for (int i = 0; i < count; ++i)
      firstPassHits[i] = static_cast<std::uint8_t>(FirstPassHitsOfPlanes(stocks[i]));
    if (dealAhead)
      StartAheadSweeps(ahead,
                       DrawAheadPartners(aheadDeals, range.First + done + kBlockGames, ahead));
    PlayBlockSweeping<Ops, WithCuts>(stocks, count, kAllLimitsOver, BlockOutcomes<WithCuts>{games},
                                     ahead);
    for (int i = 0; i < count; ++i) CountAllLimits(counts, games[i], firstPassHits[i]);
    flusher.Counted(count);
    if (dealAhead) {
      FinishAheadStocks(ahead, stocks);
    }
  }
  flusher.Flush();
}

#else

// Without the assembly, the blocks are dealt and played one after the other.
template <class Ops>
void PlayRangeSweepingAhead(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  PlayRangeInBlocks<Ops>(range, tally, wins);
}

template <class Ops>
void PlayAllLimitsSweepingAhead(const AllLimitsRange& range, AllLimitsCounts& counts) {
  PlayAllLimitsInBlocks<Ops>(range, counts);
}

#endif

}  // namespace vantrel::kernel_detail
