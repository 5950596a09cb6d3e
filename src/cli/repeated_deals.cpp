/*
 * Turns the verdict of DealsRepeat into one warning without a line end, which the caller adds when
 * it prints; nullopt means there is nothing to say.
 */
#include "cli/repeated_deals.h"

#include "reports/win_chance.h"
#include "simulation/rules/game_deal.h"

namespace vantrel {

std::optional<std::string> RepeatedDealsWarning(DeckKind kind, std::int64_t gamesSinceReset) {
  if (!DealsRepeat(kind, gamesSinceReset)) return std::nullopt;
  const std::string distinct = std::to_string(kDistinctDealsPerRun);
  return "vantrel-sim: the deals repeat after " + distinct +
         " games, so later games add no new deals (the JSON interval is over the " + distinct +
         " distinct deals); 'vantrel-sim odds --exhaustive' gives the exact chance over all "
         "2^32 deals";
}

}  // namespace vantrel
