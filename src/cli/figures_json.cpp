/*
 * Writes a tally under fixed keys, whose order is that of the assignments because ordered_json
 * keeps insertion order.
 */
#include "cli/figures_json.h"

namespace vantrel {

namespace {

// Strike extremes mean nothing without a win: null then.
nlohmann::ordered_json StrikesIfWon(std::int64_t wins, std::int64_t strikes) {
  // A win without strikes is a real 0, which null keeps apart from no win at all.
  return wins > 0 ? nlohmann::ordered_json(strikes) : nlohmann::ordered_json(nullptr);
}

}  // namespace

void AppendFigures(std::int64_t played, const GameTally& tally, nlohmann::ordered_json& into) {
  // The caller's count is written as given, not summed from wins and losses.
  into["games_played"] = played;
  into["games_won"] = tally.Wins;
  into["games_lost"] = tally.Losses;
  into["losses_under_10_cards_left"] = tally.Moral;
  into["win_cycles"] = tally.WinCycles;
  into["loss_cycles"] = tally.LossCycles;
  into["win_strikes"] = tally.StrikeSum;
  into["min_strikes_to_win"] = StrikesIfWon(tally.Wins, tally.MinStrikes);
  into["max_strikes_to_win"] = StrikesIfWon(tally.Wins, tally.MaxStrikes);
}

}  // namespace vantrel
