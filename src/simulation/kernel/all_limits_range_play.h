#pragma once
// The bodies of PlayAllLimitsRange and PlayAllLimitsOf; the entries of each instruction set
// (kernel_entries.cpp) compile the whole-pass one with its operations.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/all_limits_range.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/pass_play.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/game.h"
#include "simulation/rules/lcg_jump.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel::kernel_detail {

// The limit-13 pass loop of PlayPasses, noting each new longest streak. The note is a store to
// the streak's slot, or to the scratch slot when the streak is no record: no branch on whether
// a pass hit.
template <class Ops>
inline void PlayAllLimits(RankPlanes stock, AllLimitsGame& game) {
  std::int64_t n = kDeckSize;
  std::int64_t call64 = 0;
  std::int64_t strikesLeft = kMaxStrikeLimit;
  std::int64_t strikes = 0;
  std::int64_t cycles = 0;
  std::int64_t streak = 0;
  std::int64_t longest = 0;
  while (n > 0 && strikesLeft > 0) {
    const std::uint64_t hits = ~MissesOfPass(stock, CallRowAt(call64));
    const auto hitCount = static_cast<std::int64_t>(std::popcount(hits));
    ++cycles;
    strikes += hitCount == 0;
    strikesLeft = StrikesLeftAfterPass(strikesLeft, hitCount, n, kMaxStrikeLimit);
    streak = hitCount == 0 ? streak + 1 : 0;
    const std::int64_t slot = streak > longest ? streak : 0;
    game.Cut[static_cast<std::size_t>(slot)] = PackEnd(n, strikes, cycles);
    longest = std::max(longest, streak);
    call64 = kCallTables.NextCall[call64 + n];
    Ops::RemoveHits(stock, hits);
    n -= hitCount;
  }
  game.LongestStreak = static_cast<std::int32_t>(longest);
  game.Final = PackEnd(n, strikes, cycles);
}

template <class Ops>
inline AllLimitsGame PlayDeckAllLimits(const Deck& deck) {
  alignas(32) DeckWords words{};
  for (int i = 0; i < kDeckSize; ++i) words[i] = static_cast<std::uint32_t>(deck[i]);
  AllLimitsGame game;
  PlayAllLimits<Ops>(Ops::Planes(words.data()), game);
  return game;
}

// From one generator state to the next: seed + 1.
inline constexpr LcgJump kNextState{1, 1};

template <class Ops>
inline void PlayAllLimitsByPasses(const AllLimitsRange& range, AllLimitsCounts& counts) {
  // As in PlayGameRange, each deal is dealt one game ahead so that its vector work runs beside
  // the passes of the game before.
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
  for (std::int64_t left = range.Count; left > 0;) {
    const std::int64_t games = std::min(left, kCutGames);
    for (std::int64_t i = 0; i < games; ++i) {
      const RankPlanes stock = Ops::Planes(deck.data());
      dealNext();  // the last one, a deal past the range, is never played
      PlayAllLimits<Ops>(stock, game);
      CountAllLimits(counts, game);
    }
    FlushCutWords(counts);
    left -= games;
  }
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
    for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
      Deck cards = dealt;
      CountGame(counts.AtLimit[static_cast<std::size_t>(limit)], PlayGame(cards, limit));
    }
  }
}

}  // namespace vantrel::kernel_detail
