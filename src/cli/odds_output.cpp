#include "cli/odds_output.h"

#include <iostream>

#include "cli/locale_separators.h"
#include "cli/odds_table.h"
#include "cli/terminal_columns.h"

namespace vantrel {

void PrintOddsDocument(const OddsDocument& document, OddsFormat format) {
  if (format == OddsFormat::Json) {
    std::cout << OddsDocumentJson(document);
    return;
  }
  const auto columns = static_cast<std::size_t>(TerminalColumns(stdout));
  const std::vector<std::string> lines =
      format == OddsFormat::Csv ? OddsCsv(document)
                                : BuildOddsTable(document, SeparatorsFromEnvironment(), columns);
  for (const std::string& line : lines) std::cout << line << '\n';
}

std::string OddsSettingsText(const OddsDocument& d) {
  std::string text = d.Deals.Exhaustive
                         ? std::string("--exhaustive")
                         : "--deck " + std::string(DeckKindName(d.Deals.Deck)) + " --games " +
                               std::to_string(d.Total) + " --seed " + std::to_string(d.Deals.Seed);
  return text + " --shard " + std::to_string(d.ShardIndex) + "/" + std::to_string(d.ShardCount);
}

}  // namespace vantrel
