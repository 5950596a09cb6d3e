#pragma once
// How a played deal goes into AllLimitsCounts (kernel_ranges.h): its final end at once, its cuts
// as words of three fields (losses, losses under 10 cards, cycles) that add up for at most
// kCutGames games before they are flushed into the tallies, with no branch on the streak: a mask
// keeps the limits it reached. The final end goes into words too, by the longest streak: a loss
// as a cut word, a win as a word of its count, strikes and cycles, its strikes straight into the
// distribution; the flush makes the tallies' sums of them, and the strike extremes from the
// distribution. The avx512 kernel's odds count each game so as it ends, from the registers of
// its play (x86/wide_end_count.h); the other kernels from the record of a block's games.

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

// A cut word: one loss, one under 10 cards when it is, its cycles from bit 32.
inline constexpr int kCutMoralShift = 16;
inline constexpr int kCutCyclesShift = 32;

constexpr std::uint64_t CutWordOf(GameWord end) {
  return 1 | std::uint64_t{WordCards(end) < 10} << kCutMoralShift |
         static_cast<std::uint64_t>(WordCycles(end)) << kCutCyclesShift;
}

// A win word: one win, its strikes from bit 16 and its cycles from bit 40.
inline constexpr int kWinStrikesShift = 16;
inline constexpr int kWinCyclesShift = 40;
static_assert(kCutGames * 1024 <= (std::int64_t{1} << 24),
              "a flush's strikes and cycles of wins fit their 24 bits");

constexpr std::uint64_t WinWordOf(GameWord end) {
  return 1 | static_cast<std::uint64_t>(WordStrikes(end)) << kWinStrikesShift |
         static_cast<std::uint64_t>(WordCycles(end)) << kWinCyclesShift;
}

// A game's final end into the words of its longest streak, with no branch on the win.
inline void CountFinalWords(AllLimitsCounts& counts, GameWord end, int longestStreak) {
  const bool won = WordCards(end) == 0;
  const std::uint64_t ifWon = -std::uint64_t{won};
  const auto streak = static_cast<std::size_t>(longestStreak);
  counts.FinalLossWords[streak] += CutWordOf(end) & ~ifWon;
  counts.FinalWinWords[streak] += WinWordOf(end) & ifWon;
  // a loss adds 0 to [0]
  counts.FinalAbove[streak].Distribution[static_cast<std::size_t>(WordStrikes(end)) & ifWon] += won;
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
    const Four cycles = (cuts >> kWordCyclesShift) & kWordFieldMask;
    const Four underTen = (cards < 10) & (Four{} + (std::uint64_t{1} << kCutMoralShift));
    words += (1 | underTen | cycles << kCutCyclesShift) & (cuts != kNoCut);
    std::memcpy(counts.CutWords.data() + at, &words, sizeof words);
  }
  CountFinalWords(counts, game.Final, game.LongestStreak);
  CountFirstPass(counts.FirstPassHits, firstPassHits);
}

// Moves the cut words into AtLimit and the final words into FinalAbove; due after every
// kCutGames games. Out of line: it is rare, and kept out of the loops that count.
void FlushCutWords(AllLimitsCounts& counts);

}  // namespace vantrel::kernel_detail
