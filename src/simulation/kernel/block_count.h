#pragma once
// A block's last words counted into a run's tally at once. The sums and extremes of the block
// are taken in locals over all its words, a loop the compiler turns into vector code for each
// kernel's target, and reach the tally once per block: counted game by game into the tally,
// every field was stored and read back each game, since the list's stores might alias it. Only
// the wins are then visited one by one, for the distribution and the list: 2 % of the games at
// limit 3, six in ten at 13, where counting this way still measured 0.89 of the time before.

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/list/winning_deals.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_tally.h"

namespace vantrel::kernel_detail {

// Games first.. first + count - 1 of a run, their words in `words` and their deals' first-pass
// hits in `firstPassHits`. The figures are those of CountGame and CountFirstPass on each game in
// turn, and the list takes the selected wins in game order.
inline void CountBlock(const GameWord* words, const std::uint8_t* firstPassHits, int count,
                       std::int64_t first, const DetailFilters& filters, GameTally& tally,
                       SelectedWins& wins) {
  std::int64_t won = 0, moral = 0, cycles = 0, winCycles = 0, strikeSum = 0;
  std::int64_t minStrikes = kNoWinMinStrikes, maxStrikes = 0;
  for (int i = 0; i < count; ++i) {
    const GameWord word = words[i];
    const std::int64_t cards = static_cast<std::int64_t>(word & 0xFF);
    const std::int64_t strikes = static_cast<std::int64_t>((word >> kWordStrikesShift) & 0x3FF);
    const std::int64_t gameCycles = static_cast<std::int64_t>((word >> kWordCyclesShift) & 0x3FF);
    const std::int64_t ifWon = -static_cast<std::int64_t>(cards == 0);
    won -= ifWon;
    moral += static_cast<std::uint64_t>(cards - 1) < 9;  // 1 to 9 cards left
    cycles += gameCycles;
    winCycles += gameCycles & ifWon;
    strikeSum += strikes & ifWon;
    minStrikes = std::min(minStrikes, (strikes & ifWon) | (kNoWinMinStrikes & ~ifWon));
    maxStrikes = std::max(maxStrikes, strikes & ifWon);
  }
  tally.Wins += won;
  tally.Losses += count - won;
  tally.Moral += moral;
  tally.WinCycles += winCycles;
  tally.LossCycles += cycles - winCycles;
  tally.StrikeSum += strikeSum;
  tally.MinStrikes = std::min(tally.MinStrikes, minStrikes);
  tally.MaxStrikes = std::max(tally.MaxStrikes, maxStrikes);

  for (int i = 0; i < count; ++i) CountFirstPass(tally.FirstPassHits, firstPassHits[i]);

  // The wins' places, gathered without a branch on each game.
  int winAt[kBlockGames];
  int wonGames = 0;
  for (int i = 0; i < count; ++i) {
    winAt[wonGames] = i;
    wonGames += (words[i] & 0xFF) == 0;
  }
  for (int k = 0; k < wonGames; ++k) {
    const int i = winAt[k];
    const std::int64_t strikes = WordStrikes(words[i]);
    assert(strikes < kStrikeBuckets);
    ++tally.Distribution[static_cast<std::size_t>(strikes)];
    if (FiltersSelectStrikes(strikes, filters) & (wins.Count < kSavedDealSlots)) [[unlikely]]
      wins.Wins[wins.Count++] = SelectedWin{first + i, strikes, WordCycles(words[i])};
  }
}

}  // namespace vantrel::kernel_detail
