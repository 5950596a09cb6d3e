#pragma once
// A stretch of deals, each played once under every strike limit by one kernel, and the counts
// it leaves: the odds add them up into the figures of each limit.

#include <array>
#include <cstdint>
#include <cstring>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/kernel_isa.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/game_tally.h"

namespace vantrel {

struct AllLimitsRange {
  DeckKind Deck = DeckKind::Legacy;
  // Legacy decks: the seed before the first deal's draws, and whether each later deal starts
  // from the next state of the generator (seed + 1) rather than where the deal before ended.
  std::uint32_t FirstSeed = 0;
  bool EveryState = false;
  // Fair decks: deal i of the stretch is FairDeal(RunSeed, First + i).
  std::uint32_t RunSeed = 0;
  std::int64_t First = 0;
  std::int64_t Count = 0;
};

// Games counted once for all the limits they share. A game whose longest streak is s is lost at
// its cut under the limits 1..s and ends as its limit-13 game under s+1..13; that end goes once
// into FinalAbove[s], and the figures of limit L are AtLimit[L] plus FinalAbove[0..L-1].
// The cuts add up as words of three fields (losses, losses under 10 cards, cycles) for at most
// kCutGames games at a time, with no branch on the streak: a mask keeps the limits it reached.
inline constexpr std::int64_t kCutGames = 1 << 14;  // losses < 2^16, cycles < 2^14 x 2^10

static_assert(kCutGames < (1 << 16), "a flush's losses fit their 16 bits");
static_assert(kCutGames * 1024 <= (std::int64_t{1} << 32), "and its cycles their 32 bits");

struct AllLimitsCounts {
  std::array<GameTally, kMaxStrikeLimit + 1> FinalAbove{};
  // [L]: games counted under limit L alone: the losses cut at L (the card-by-card kernel, which
  // plays each limit on its own, counts all its games here).
  std::array<GameTally, kMaxStrikeLimit + 1> AtLimit{};
  alignas(32) std::array<std::uint64_t, 16> CutWords{};  // [L] as above, since the last flush
  FirstPassHitCounts FirstPassHits{};  // once per deal, for every limit (CountFirstPass)
};

static_assert(std::tuple_size_v<decltype(AllLimitsCounts::CutWords)> >= kMaxStrikeLimit + 1,
              "a cut word for each limit");

constexpr std::uint64_t CutWord(PackedEnd end) {
  return 1 | static_cast<std::uint64_t>(EndCardsLeft(end) < 10) << 16 |
         static_cast<std::uint64_t>(EndCycles(end)) << 32;
}

inline void CountAllLimits(AllLimitsCounts& counts, const AllLimitsGame& game, int firstPassHits) {
  // Every slot, four at a time (the compiler's vector type, which each kernel's instruction set
  // compiles its own way): a slot not reached (kNoCut) adds nothing, and the scratch slot 0 adds
  // to a word that is never flushed.
  using Four = std::uint64_t __attribute__((vector_size(32)));
  static_assert(sizeof(game.Cut) == sizeof(counts.CutWords) && sizeof(game.Cut) % sizeof(Four) == 0,
                "the cuts and their words in whole vectors");
  for (std::size_t at = 0; at < counts.CutWords.size(); at += 4) {
    Four cuts, words;
    std::memcpy(&cuts, game.Cut.data() + at, sizeof cuts);
    std::memcpy(&words, counts.CutWords.data() + at, sizeof words);
    const Four cards = cuts & 0xFF;
    const Four cycles = (cuts >> kernel_detail::kWordCyclesShift) & kernel_detail::kWordFieldMask;
    const Four underTen = (cards < 10) & (Four{} + (std::uint64_t{1} << 16));
    words += (1 | underTen | cycles << 32) & (cuts != kernel_detail::kNoCut);
    std::memcpy(counts.CutWords.data() + at, &words, sizeof words);
  }
  CountGame(counts.FinalAbove[static_cast<std::size_t>(game.LongestStreak)],
            EndCardsLeft(game.Final), EndStrikes(game.Final), EndCycles(game.Final));
  CountFirstPass(counts.FirstPassHits, firstPassHits);
}

// Moves the cut words into AtLimit; due after every kCutGames games.
void FlushCutWords(AllLimitsCounts& counts);

// Plays the range and adds it to `counts`. KernelIsa::CardByCard deals card by card and plays
// each deal thirteen times, once per limit: the reference the others must equal. An `isa` this
// machine cannot run is refused (RequireKernelIsa).
void PlayAllLimitsRange(const AllLimitsRange& range, KernelIsa isa, AllLimitsCounts& counts);

}  // namespace vantrel
