#pragma once
// The three reports shown after every run, line by line.

#include <string>
#include <vector>

#include "reports/number_format.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

using ReportLines = std::vector<std::string>;

// The latest run's wall time over its games, in nanoseconds.
long double NanosecondsPerGame(const SimStats& stats, const RunTotals& totals);

ReportLines BuildRunReport(const SimStats& stats, const RunTotals& totals,
                           const NumberSeparators& separators);
ReportLines BuildSinceResetReport(const SimStats& stats, const NumberSeparators& separators);
ReportLines BuildDistributionReport(const SimStats& stats, const NumberSeparators& separators);

}  // namespace vantrel
