#pragma once
// The bodies of PlayAllLimitsRange and PlayAllLimitsOf; the entries of each instruction set
// (kernel_list.cpp) compile the whole-pass one with its operations.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "simulation/kernel/all_limits_count.h"
#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/kernel/pass_play.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/game.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel::kernel_detail {

template <class Ops>
inline AllLimitsGame PlayDeckAllLimits(const Deck& deck) {
  alignas(32) DeckWords words{};
  for (int i = 0; i < kDeckSize; ++i) words[i] = static_cast<std::uint32_t>(deck[i]);
  const RankPlanes stock = Ops::Planes(words.data());
  AllLimitsGame game;
  PlayOneByOne<Ops, WithCuts>(&stock, 1, kAllLimitsOver, BlockOutcomes<WithCuts>{&game});
  return game;
}

// From one generator state to the next: seed + 1.
inline constexpr LcgJump kNextState{1, 1};

// Cut words hold at most kCutGames games between flushes.
struct CutFlusher {
  AllLimitsCounts& Counts;
  std::int64_t Games = 0;
  void Counted(std::int64_t games) {
    Games += games;
    if (Games + kBlockGames > kCutGames) Flush();
  }
  void Flush() {
    FlushCutWords(Counts);
    Games = 0;
  }
};

// As PlayGameRange does: blocks of 64 deals, eight legacy decks dealt at once, two games side by
// side where the kernel plays so; each game noting its cuts, all counted after the block.
template <class Ops>
void PlayAllLimitsInBlocks(const AllLimitsRange& range, AllLimitsCounts& counts) {
  BlockDealer dealer{range.Deck, range.FirstSeed, range.EveryState ? kNextState : kDealJump,
                     range.RunSeed, range.First};
  RankPlanes stocks[kBlockGames];
  AllLimitsGame games[kBlockGames];
  std::uint8_t firstPassHits[kBlockGames];
  CutFlusher flusher{counts};
  for (std::int64_t left = range.Count; left > 0;) {
    const int count = static_cast<int>(std::min<std::int64_t>(left, kBlockGames));
    dealer.DealInto<Ops>(count, stocks);
    // Taken while the planes are fresh from the deal, as the run's blocks do (range_play.h).
    for (int i = 0; i < count; ++i)
      firstPassHits[i] = static_cast<std::uint8_t>(FirstPassHitsOfPlanes(stocks[i]));
    if constexpr (Ops::kTwoGamesAtOnce)
      PlayTwoByTwo<Ops, WithCuts>(stocks, count, kAllLimitsOver, BlockOutcomes<WithCuts>{games});
    else
      PlayOneByOne<Ops, WithCuts>(stocks, count, kAllLimitsOver, BlockOutcomes<WithCuts>{games});
    for (int i = 0; i < count; ++i) CountAllLimits(counts, games[i], firstPassHits[i]);
    flusher.Counted(count);
    left -= count;
  }
  flusher.Flush();
}

// As PlayGameRange does for the AVX2 kernel: each deal dealt one game ahead, so that its vector
// work runs beside the passes of the game before.
template <class Ops>
void PlayAllLimitsDealingAhead(const AllLimitsRange& range, AllLimitsCounts& counts) {
  alignas(32) DealPartners partners;
  alignas(32) DeckWords deck;
  // The range's fields in locals: the deck's stores could otherwise alias them, and each deal
  // would read them again.
  const bool fair = range.Deck == DeckKind::Uniform;
  const std::uint32_t runSeed = range.RunSeed;
  const LcgJump step = range.EveryState ? kNextState : kDealJump;
  std::uint32_t seed = range.FirstSeed;
  std::int64_t next = range.First;
  const auto dealNext = [&] {
    Ops::FillOrdered(deck);
    if (fair) {
      FairShuffle(deck, runSeed, next++);
    } else {
      Ops::ComputePartners(seed, partners);
      seed = Advance(step, seed);
      ShuffleWords(deck, partners);
    }
  };
  dealNext();
  AllLimitsGame game;
  CutFlusher flusher{counts};
  for (std::int64_t i = 0; i < range.Count; ++i) {
    const RankPlanes stock = Ops::Planes(deck.data());
    dealNext();  // the last one, a deal past the range, is never played
    PlayOneByOne<Ops, WithCuts>(&stock, 1, kAllLimitsOver, BlockOutcomes<WithCuts>{&game});
    CountAllLimits(counts, game, FirstPassHitsOfPlanes(stock));
    flusher.Counted(1);
  }
  flusher.Flush();
}

// The deals drawn one after another from one random source, as a run of the rules draws them.
inline void PlayAllLimitsCardByCard(const AllLimitsRange& range, AllLimitsCounts& counts) {
  RandomSource source{range.FirstSeed};
  const Deck ordered = OrderedDeck();
  for (std::int64_t deal = range.First; deal < range.First + range.Count; ++deal) {
    Deck dealt;
    if (range.Deck == DeckKind::Uniform) {
      dealt = FairDeal(range.RunSeed, deal);
    } else {
      if (range.EveryState)
        source.Seed = range.FirstSeed + static_cast<std::uint32_t>(deal - range.First);
      dealt = Shuffle(ordered, source);
    }
    CountFirstPass(counts.FirstPassHits, FirstPassHits(dealt));
    for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
      Deck cards = dealt;
      CountGame(counts.AtLimit[static_cast<std::size_t>(limit)], PlayGame(cards, limit));
    }
  }
}

}  // namespace vantrel::kernel_detail
