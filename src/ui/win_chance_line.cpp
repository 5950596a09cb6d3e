/*
 * Words the win chance in two lines: EstimateWinChance supplies the estimate and interval bounds
 * as fractions, which Percent scales and formats.
 */
#include "win_chance_line.h"

#include "reports/win_chance.h"

namespace vantrel {

namespace {

// A share of 0.125 is scaled to 12.5 before it is formatted.
std::string Percent(double share, const NumberSeparators& separators) {
  return FormatFixed(static_cast<long double>(share) * 100, 2, 0, separators) + "%";
}

}  // namespace

std::string WinChanceLine(std::int64_t wins, std::int64_t games,
                          const NumberSeparators& separators) {
  // ChartImageHeading reads the empty string as no games played.
  if (games < 1) return {};
  const WinChance chance = EstimateWinChance(wins, games);
  return "Win chance since the last reset: " + Percent(chance.Estimate, separators) + " of " +
         FormatGrouped(static_cast<long double>(games), separators) + " games\n" +
         "95% Wilson interval: " + Percent(chance.Low, separators) + " to " +
         Percent(chance.High, separators);
}

}  // namespace vantrel
