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

// Columns right-aligned to their widest cell, two spaces apart. Widths count UTF-8 characters,
// since a separator may take more than one byte.
std::vector<std::string> AlignColumns(const std::vector<std::vector<std::string>>& rows);

// What the document's deals are: every legacy deal, or a sample and its seed, and the slice.
std::string OddsHeading(const OddsDocument& document, const NumberSeparators& separators);

std::vector<std::string> BuildOddsTable(const OddsDocument& document,
                                        const NumberSeparators& separators);

// The same figures as CSV: a header row, then a row per limit in C-locale numbers; the interval
// is empty for an exact table.
std::vector<std::string> OddsCsv(const OddsDocument& document);

}  // namespace vantrel
