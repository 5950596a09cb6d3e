#pragma once
// The figures of a set of games as JSON keys, shared by a run's document and each limit of an
// odds document, so both name and order them alike.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "simulation/rules/game_tally.h"

namespace vantrel {

// games_played, games_won, games_lost, losses_under_10_cards_left, win_cycles, loss_cycles,
// win_strikes, min_strikes_to_win and max_strikes_to_win (the last two null without a win),
// appended to `into` in that order.
void AppendFigures(std::int64_t played, const GameTally& tally, nlohmann::ordered_json& into);

}  // namespace vantrel
