#pragma once
// vantrel-sim --json: the settings, the seed and every figure of the reports in one JSON
// document, with a stable key order (see the README for the keys).

#include <cstdint>
#include <string>
#include <vector>

#include "cli/sim_options.h"
#include "simulation/list/winning_deals.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

struct ListedReplay {
  std::int32_t Entry = 0;
  std::vector<std::string> Lines;
};

std::string BuildJsonReport(const SimOptions& options, std::uint32_t seed, const SimStats& stats,
                            const RunTotals& totals, const SavedDeals& saved,
                            const std::vector<ListedReplay>& replays);

}  // namespace vantrel
