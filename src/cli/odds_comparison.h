#pragma once
// Two odds documents compared limit by limit, as a text table and as a JSON document.

#include <string>
#include <vector>

#include "cli/odds_document.h"
#include "reports/chance_comparison.h"
#include "reports/number_format.h"

namespace vantrel {

struct OddsComparison {
  OddsDocument First;  // A and B, as given
  OddsDocument Second;
  std::vector<ChanceDifference> Limits;  // [L - 1] for limit L
};

// The chance under each limit as a document measures it: exact when it holds every legacy
// deal, else a sample of its distinct deals.
std::vector<MeasuredChance> MeasuredChances(const OddsDocument& document);

OddsComparison CompareOddsDocuments(const OddsDocument& first, const OddsDocument& second);

std::vector<std::string> BuildComparisonTable(const OddsComparison& comparison,
                                              const NumberSeparators& separators);

// One line of JSON.
std::string ComparisonJson(const OddsComparison& comparison,
                           const std::vector<std::string>& command);

}  // namespace vantrel
