#pragma once
// The figures of a stretch of deals under every strike limit at once.

#include <algorithm>
#include <array>
#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/game_range.h"

namespace vantrel {

struct OddsTally {
  std::array<GameTally, kMaxStrikeLimit> Limits{};  // [L - 1] for limit L

  friend bool operator==(const OddsTally&, const OddsTally&) = default;
};

void AddOddsTally(OddsTally& into, const OddsTally& from);

inline void CountWin(GameTally& tally, std::int64_t strikes, std::int64_t cycles) {
  ++tally.Wins;
  tally.WinCycles += cycles;
  tally.StrikeSum += strikes;
  tally.MinStrikes = std::min(tally.MinStrikes, strikes);
  tally.MaxStrikes = std::max(tally.MaxStrikes, strikes);
  ++tally.Distribution[static_cast<std::size_t>(strikes)];
}

inline void CountLoss(GameTally& tally, std::int32_t cardsLeft, std::int64_t cycles) {
  ++tally.Losses;
  tally.LossCycles += cycles;
  tally.Moral += cardsLeft < 10;
}

inline void CountResult(GameTally& tally, const GameResult& result) {
  if (result.Won)
    CountWin(tally, result.Strikes, result.Cycles);
  else
    CountLoss(tally, result.CardsLeft, result.Cycles);
}

// Games counted once for all the limits they share. A game whose longest streak is s is lost at
// its cut under the limits 1..s and ends as its limit-13 game under s+1..13; that end goes once
// into FinalAbove[s], and the figures of limit L are its own cuts plus FinalAbove[0..L-1].
struct AllLimitsCounts {
  std::array<GameTally, kMaxStrikeLimit + 1> FinalAbove{};
  std::array<GameTally, kMaxStrikeLimit + 1> CutLosses{};  // [L]: losses cut at limit L
};

inline void CountAllLimits(AllLimitsCounts& counts, const AllLimitsGame& game) {
  const auto longest = static_cast<std::size_t>(game.LongestStreak);
  for (std::size_t limit = 1; limit <= longest; ++limit)
    CountLoss(counts.CutLosses[limit], EndCardsLeft(game.Cut[limit]), EndCycles(game.Cut[limit]));
  GameTally& final = counts.FinalAbove[longest];
  if (EndCardsLeft(game.Final) == 0)
    CountWin(final, EndStrikes(game.Final), EndCycles(game.Final));
  else
    CountLoss(final, EndCardsLeft(game.Final), EndCycles(game.Final));
}

// Adds the counts to the figures of each limit.
void AddAllLimitsCounts(OddsTally& into, const AllLimitsCounts& counts);

}  // namespace vantrel
