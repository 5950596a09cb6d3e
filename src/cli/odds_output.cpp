#include "cli/odds_output.h"

#include <iostream>

#include "cli/locale_separators.h"
#include "cli/odds_table.h"

namespace vantrel {

void PrintOddsDocument(const OddsDocument& document, bool json) {
  if (json) {
    std::cout << OddsDocumentJson(document);
    return;
  }
  for (const std::string& line : BuildOddsTable(document, SeparatorsFromEnvironment()))
    std::cout << line << '\n';
}

std::string OddsDealsText(const OddsDocument& d) {
  return d.Deals.Exhaustive
             ? std::string("--exhaustive")
             : "--deck " + std::string(DeckKindName(d.Deals.Deck)) + " --games " +
                   std::to_string(d.Total) + " --seed " + std::to_string(d.Deals.Seed);
}

std::string OddsSettingsText(const OddsDocument& d) {
  return OddsDealsText(d) + " --shard " + std::to_string(d.ShardIndex) + "/" +
         std::to_string(d.ShardCount);
}

}  // namespace vantrel
