#pragma once
// The avx2+pext kernel's body of PlayGameRange: a block's 64 games played two side by side by the
// pair loop in assembly (pair_pass.h) while the next block is dealt in byte rows beside them. The
// passes are integer work on general registers and leave the vector units idle; the next block's
// sweeps are vector work alone, so the loop sweeps two of their rows after each round of passes.
// What the play has not reached of them is swept after the block, as the blocks of
// PlayRangeInBlocks are dealt (range_play.h); the games are the same.

#include <algorithm>
#include <cstdint>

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

// A block's games two side by side as PlayTwoByTwo plays them, the next block's sweeps beside
// their passes (PlayBlockPextSweeping) while any are left, then by the plain pair loop.
template <class Ops>
VANTREL_TARGET_AVX2_PEXT inline void PlayBlockSweeping(const RankPlanes* stocks, int count,
                                                       GameWord over, GameWord* words,
                                                       RowsAhead& ahead) {
  PairSweepMemory& memory = ahead.Memory;
  if (count < 2 || memory.Done != 0)
    return PlayTwoByTwo<Ops, NoCuts>(stocks, count, over, BlockOutcomes<NoCuts>{words});
  memory.Over = over;
  memory.Stocks = stocks;
  memory.Words = words;
  memory.GameA = 0;
  memory.GameB = 1;
  memory.Next = 2;
  memory.Count = count;
  LiveGame a{stocks[0]}, b{stocks[1]};
  PlayBlockPextSweeping(a, b, memory);
  auto gameA = static_cast<int>(memory.GameA), gameB = static_cast<int>(memory.GameB);
  auto next = static_cast<int>(memory.Next);
  PairCutContext context;
  for (;;) {
    if (a.Word >= over) {
      words[gameA] = a.Word;
      if (next == count) break;
      gameA = next++;
      a = LiveGame{stocks[gameA]};
    }
    if (b.Word >= over) {
      words[gameB] = b.Word;
      if (next == count) {
        gameB = gameA;
        b = a;
        break;
      }
      gameB = next++;
      b = LiveGame{stocks[gameB]};
    }
    PlayPairPext<NoCuts>(a, b, over, &context);
  }
  while (b.Word < over) PlayPass<Ops, NoCuts>(b, context.CutsB);
  words[gameB] = b.Word;
}

// The partners of the games from `first` on into each deal of `ahead`, and its rows ordered; the
// legacy decks' first seeds from `seed` on, which moves past them. Returns the sweeps' first pass.
VANTREL_TARGET_AVX2 inline int DrawAheadPartners(const GameRange& range, std::int64_t first,
                                                 std::uint32_t& seed, RowsAhead& ahead) {
  for (int d = 0; d < kAheadDeals; ++d) {
    AheadRowDeal& deal = ahead.Deals[d];
    if (range.Deck == DeckKind::Uniform) {
      RowFairLanes lanes;
      FairLanesOfGames(range.RunSeed, first + d * kRowLanes, lanes);
      DrawFairRowPartners(lanes, deal);
    } else {
      alignas(32) RowSeeds seeds;
      for (std::uint32_t& s : seeds) {
        s = seed;
        seed = Advance(kDealJump, seed);
      }
      ByteRows256::Row firstSeeds[4];
      for (int q = 0; q < 4; ++q)
        firstSeeds[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(seeds + 8 * q));
      DrawRowPartners<ByteRows256>(firstSeeds, deal);
    }
    FillOrderedRows<ByteRows256>(deal);
  }
  return range.Deck == DeckKind::Uniform ? kFairSweepPass : 0;
}

// The swept deals of `ahead` to decks, and their stocks' planes.
VANTREL_TARGET_AVX2 inline void AheadStocks(RowsAhead& ahead, RankPlanes* stocks) {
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
  for (AheadRowDeal& deal : deals) StartAheadRowDeal(deal);
  RowsAhead ahead{deals};
  ahead.Memory.Done = 1;
  RankPlanes stocks[kBlockGames];
  GameWord words[kBlockGames];
  std::uint8_t firstPassHits[kBlockGames];
  std::uint32_t seed = SeedBeforeGame(range.RunSeed, range.FirstGame);
  const std::int64_t end = range.FirstGame + range.Count;
  if (range.Count > 0) {
    StartAheadSweeps(ahead, DrawAheadPartners(range, range.FirstGame, seed, ahead));
    FinishAheadSweeps(ahead);
    AheadStocks(ahead, stocks);
  }
  for (std::int64_t first = range.FirstGame; first < end; first += kBlockGames) {
    const int count = static_cast<int>(std::min<std::int64_t>(kBlockGames, end - first));
    const bool dealAhead = end - first > kBlockGames;
    // Taken while the planes are fresh from the deal, as PlayRangeInBlocks does.
    for (int i = 0; i < count; ++i)
      firstPassHits[i] = static_cast<std::uint8_t>(FirstPassHitsOfPlanes(stocks[i]));
    if (dealAhead)
      StartAheadSweeps(ahead, DrawAheadPartners(range, first + kBlockGames, seed, ahead));
    if (range.StrikeLimit < 1) {
      // No pass is played: every game is lost with its whole stock.
      for (int i = 0; i < count; ++i) words[i] = StartWord();
    } else {
      PlayBlockSweeping<Ops>(stocks, count, over, words, ahead);
    }
    CountBlock(words, firstPassHits, count, first, range.Filters, tally, wins);
    if (dealAhead) {
      FinishAheadSweeps(ahead);
      AheadStocks(ahead, stocks);
    }
  }
}

#else

// Without the assembly, the blocks are dealt and played one after the other.
template <class Ops>
void PlayRangeSweepingAhead(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  PlayRangeInBlocks<Ops>(range, tally, wins);
}

#endif

}  // namespace vantrel::kernel_detail
