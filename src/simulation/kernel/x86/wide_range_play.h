#pragma once
// The avx512 kernel's bodies of PlayGameRange and PlayAllLimitsRange (kernel_list.cpp
// compiles them for AVX-512): legacy deals 64 at a time by the wide deal (wide_deal.h), played
// five side by side with their stocks in registers (wide_play.h). Fair decks are dealt 64 at a
// time too, their draws side by side (fair_wide_deal.h).

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "simulation/kernel/all_limits_count.h"
#include "simulation/kernel/all_limits_range_play.h"
#include "simulation/kernel/block_count.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/kernel/range_play.h"
#include "simulation/kernel/x86/fair_wide_deal.h"
#include "simulation/kernel/x86/wide_deal.h"
#include "simulation/kernel/x86/wide_end_count.h"
#include "simulation/kernel/x86/wide_play.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/game_tally.h"

namespace vantrel::kernel_detail {

// The hits of a deal's first pass (FirstPassHits) from its bytes: its first 52 bytes against the
// calls 1..13, 1..13, ...
VANTREL_TARGET_AVX512 inline int FirstPassHitsOfBytes(const DeckBytes& deck) {
  alignas(64) static constexpr auto kFirstPassCalls = [] {
    std::array<std::uint8_t, 64> calls{};
    for (int i = 0; i < kDeckSize; ++i) calls[static_cast<std::size_t>(i)] = i % kRanks + 1;
    return calls;
  }();
  constexpr __mmask64 kStock = (std::uint64_t{1} << kDeckSize) - 1;
  return std::popcount(_mm512_mask_cmpeq_epi8_mask(kStock, _mm512_load_si512(deck),
                                                   _mm512_load_si512(kFirstPassCalls.data())));
}

// Only the outcomes of a block are kept, and counted at once after it (block_count.h). The
// swaps of the next block run a few rows after each round of passes: the passes wait on each
// other and leave the vector units idle, and the swaps are nothing but vector work. A short
// block is dealt whole and its extra games never played.
VANTREL_TARGET_AVX512 inline void PlayRangeWide(const GameRange& range, GameTally& tally,
                                                SelectedWins& wins) {
  static_assert(kBlockGames == kWideLanes, "a block is one wide deal");
  const GameWord over = OverAtLimit(range.StrikeLimit);
  const bool legacy = range.Deck == DeckKind::Legacy;
  WideDeal deal;
  WideDecks decks;
  WideSweep sweep;
  GameWord words[kBlockGames];
  std::uint8_t firstPassHits[kBlockGames];
  std::uint32_t seed = SeedBeforeGame(range.RunSeed, range.FirstGame);
  // The partners of the block from game `first` on; returns the pass the sweeps start from.
  const auto drawPartners = [&](std::int64_t first) {
    if (!legacy) return DrawFairWidePartners(range.RunSeed, first, deal);
    DrawWidePartners(seed, kRunLanes, deal);
    seed = Advance(kWideBlockJump, seed);
    return 0;
  };
  const std::int64_t end = range.FirstGame + range.Count;
  if (range.Count > 0) {
    const int firstPass = drawPartners(range.FirstGame);
    FillOrderedRows<ByteRows512>(deal);
    StartRowSweeps(sweep, deal, firstPass);
    FinishRowSweeps(sweep, deal);
    TransposeWideRows(deal, decks);
  }
  for (std::int64_t first = range.FirstGame; first < end; first += kBlockGames) {
    const int count = static_cast<int>(std::min<std::int64_t>(kBlockGames, end - first));
    const bool dealAhead = end - first > kBlockGames;
    if (dealAhead) {
      const int firstPass = drawPartners(first + kBlockGames);
      FillOrderedRows<ByteRows512>(deal);
      StartRowSweeps(sweep, deal, firstPass);
    }
    if (range.StrikeLimit < 1) {
      // No pass is played: every game is lost with its whole stock.
      for (int i = 0; i < count; ++i) words[i] = StartWord();
    } else if (dealAhead) {
      PlayWideBlockDealingAhead(decks.Deck, count, over, BlockOutcomes<NoCuts>{words}, sweep, deal);
    } else {
      PlayWideSideBySide<kWideSlots, NoCuts>(decks.Deck, count, over, BlockOutcomes<NoCuts>{words},
                                             [] {});
    }
    for (int i = 0; i < count; ++i)
      firstPassHits[i] = static_cast<std::uint8_t>(FirstPassHitsOfBytes(decks.Deck[i]));
    CountBlock(words, firstPassHits, count, first, range.Filters, tally, wins);
    if (dealAhead) {
      FinishRowSweeps(sweep, deal);
      TransposeWideRows(deal, decks);
    }
  }
}

// Every limit from one play per deal (all_limits_play.h), each game counted as it ends; the next
// block's swaps run beside the play, as a run's do.
VANTREL_TARGET_AVX512 inline void PlayAllLimitsWide(const AllLimitsRange& range,
                                                    AllLimitsCounts& counts) {
  const bool legacy = range.Deck == DeckKind::Legacy;
  const LaneSeeds lanes = range.EveryState ? LaneSeedsOfStep(kNextState) : kRunLanes;
  const LcgJump blockJump =
      range.EveryState ? LcgJump{1, static_cast<std::uint32_t>(kWideLanes)} : kWideBlockJump;
  WideDeal deal;
  WideDecks decks;
  WideSweep sweep;
  CutFlusher flusher{counts};
  std::uint32_t seed = range.FirstSeed;
  // The partners of the block `done` games in; returns the pass the sweeps start from.
  const auto drawPartners = [&](std::int64_t done) {
    if (!legacy) return DrawFairWidePartners(range.RunSeed, range.First + done, deal);
    DrawWidePartners(seed, lanes, deal);
    seed = Advance(blockJump, seed);
    return 0;
  };
  if (range.Count > 0) {
    const int firstPass = drawPartners(0);
    FillOrderedRows<ByteRows512>(deal);
    StartRowSweeps(sweep, deal, firstPass);
    FinishRowSweeps(sweep, deal);
    TransposeWideRows(deal, decks);
  }
  for (std::int64_t done = 0; done < range.Count; done += kWideLanes) {
    const int count = static_cast<int>(std::min<std::int64_t>(kWideLanes, range.Count - done));
    const bool dealAhead = range.Count - done > kWideLanes;
    const BlockOutcomes<CountedCuts> outcomes{&counts};
    if (dealAhead) {
      const int firstPass = drawPartners(done + kWideLanes);
      FillOrderedRows<ByteRows512>(deal);
      StartRowSweeps(sweep, deal, firstPass);
      PlayWideBlockDealingAhead(decks.Deck, count, kAllLimitsOver, outcomes, sweep, deal);
    } else {
      PlayWideSideBySide<kWideSlots, CountedCuts>(decks.Deck, count, kAllLimitsOver, outcomes,
                                                  [] {});
    }
    for (int i = 0; i < count; ++i)
      CountFirstPass(counts.FirstPassHits, FirstPassHitsOfBytes(decks.Deck[i]));
    flusher.Counted(count);
    if (dealAhead) {
      FinishRowSweeps(sweep, deal);
      TransposeWideRows(deal, decks);
    }
  }
  flusher.Flush();
}

VANTREL_TARGET_AVX512 inline AllLimitsGame PlayDeckAllLimitsWide(const Deck& deck) {
  alignas(64) DeckBytes bytes{};
  for (int i = 0; i < kDeckSize; ++i) bytes[i] = static_cast<std::uint8_t>(deck[i]);
  AllLimitsGame game;
  PlayWideSideBySide<1, WithCuts>(&bytes, 1, kAllLimitsOver, BlockOutcomes<WithCuts>{&game}, [] {});
  return game;
}

}  // namespace vantrel::kernel_detail
