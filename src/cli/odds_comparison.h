#pragma once
// Odds documents compared limit by limit, jointly over the limits, and by their first-pass hits,
// as a text table, CSV and a JSON document; or one document's first pass against a fair deck.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/odds_document.h"
#include "reports/chance_comparison.h"
#include "reports/class_comparison.h"
#include "reports/number_format.h"

namespace vantrel {

// A document as compare reads it: its figures, and its first-pass hits when it carries them.
struct ComparedDocument {
  OddsDocument Odds;
  std::optional<std::vector<std::int64_t>> FirstPassHits;
};

// The document with the first-pass hits its figures hold (none for one made before they were
// recorded); the reader has held them to the deals.
ComparedDocument ComparedSide(const OddsDocument& document);

struct OddsComparison {
  ComparedDocument First;  // A and B, as given; no B: A's first pass against a fair deck
  std::optional<ComparedDocument> Second;
  std::vector<ChanceDifference> Limits;  // [L - 1] for limit L; empty without B
  ClassDifference Joint;                 // the 14 classes of the nested wins
  std::optional<ClassDifference> FirstPass;
  std::string FirstPassLeftOut;  // why there is no first-pass test
};

// The chance under each limit as a document measures it, against a side of the deck `against`:
// every legacy deal is the exact chance of the legacy deals, but against fair deals one fixed
// set of 2^32 deals, so it then counts as a sample of that many; a sample counts its distinct
// deals.
std::vector<MeasuredChance> MeasuredChances(const OddsDocument& document, DeckKind against);

OddsComparison CompareOddsDocuments(const ComparedDocument& first,
                                    const std::optional<ComparedDocument>& second);

std::vector<std::string> BuildComparisonTable(const OddsComparison& comparison,
                                              const NumberSeparators& separators);

// A header row and a row per limit, C-locale numbers; needs B.
std::vector<std::string> ComparisonCsv(const OddsComparison& comparison);

// One line of JSON.
std::string ComparisonJson(const OddsComparison& comparison,
                           const std::vector<std::string>& command);

}  // namespace vantrel
