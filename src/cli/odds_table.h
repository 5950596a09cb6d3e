#pragma once
// The odds as a text table: a heading and a row for each strike limit 1 to 13.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/odds_document.h"
#include "reports/number_format.h"

namespace vantrel {

// wins / games as a percentage: every digit when the fraction ends within 32 decimals (as any
// fraction of 2^32 does), else rounded to 12 decimals.
std::string ExactPercent(std::int64_t wins, std::int64_t games, const NumberSeparators& separators);

std::vector<std::string> BuildOddsTable(const OddsDocument& document,
                                        const NumberSeparators& separators);

}  // namespace vantrel
