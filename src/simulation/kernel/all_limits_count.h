#pragma once
// How a played deal goes into AllLimitsCounts (kernel_ranges.h): its final end at once, its cuts
// as words of three fields (losses, losses under 10 cards, cycles) that add up for at most
// kCutGames games before they are flushed into the tallies, with no branch on the streak: a mask
// keeps the limits it reached.

#include <cstdint>
#include <cstring>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/rules/game_tally.h"

namespace vantrel::kernel_detail {

inline constexpr std::int64_t kCutGames = 1 << 14;  // losses < 2^16, cycles < 2^14 x 2^10

static_assert(kCutGames < (1 << 16), "a flush's losses fit their 16 bits");
static_assert(kCutGames * 1024 <= (std::int64_t{1} << 32), "and its cycles their 32 bits");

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
    const Four cycles = (cuts >> kWordCyclesShift) & kWordFieldMask;
    const Four underTen = (cards < 10) & (Four{} + (std::uint64_t{1} << 16));
    words += (1 | underTen | cycles << 32) & (cuts != kNoCut);
    std::memcpy(counts.CutWords.data() + at, &words, sizeof words);
  }
  CountGame(counts.FinalAbove[static_cast<std::size_t>(game.LongestStreak)],
            EndCardsLeft(game.Final), EndStrikes(game.Final), EndCycles(game.Final));
  CountFirstPass(counts.FirstPassHits, firstPassHits);
}

// Moves the cut words into AtLimit; due after every kCutGames games. Out of line: it is rare,
// and kept out of the loops that count.
void FlushCutWords(AllLimitsCounts& counts);

}  // namespace vantrel::kernel_detail
