#pragma once
// The win chance since the last reset in words, with its 95 % interval, as the chart page heads
// it.

#include <cstdint>
#include <string>

#include "reports/number_format.h"

namespace vantrel {

// Two lines, the estimate with its games and then the interval, in percent with two decimals.
// Empty before the first game.
std::string WinChanceLine(std::int64_t wins, std::int64_t games,
                          const NumberSeparators& separators);

}  // namespace vantrel
