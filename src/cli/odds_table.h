#pragma once
// The odds as a text table: a heading and a row for each strike limit 1 to 13.

#include <cstddef>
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
// since a separator may take more than one byte. A table wider than `columns` is cut into blocks
// of whole columns that fit, each led by the first column again and separated by an empty line;
// 0 (a pipe or a file) keeps it whole.
std::vector<std::string> AlignColumns(const std::vector<std::vector<std::string>>& rows,
                                      std::size_t columns = 0);

// The text in lines of at most `columns` (0: one line), broken at spaces; a word longer than a
// line has a line of its own.
std::vector<std::string> WrapWords(const std::string& text, std::size_t columns);

// What the document's deals are: every legacy deal, or a sample and its seed, and the slice.
std::string OddsHeading(const OddsDocument& document, const NumberSeparators& separators);

// The heading, an empty line and the table, in lines and blocks that fit `columns` (WrapWords,
// AlignColumns).
std::vector<std::string> BuildOddsTable(const OddsDocument& document,
                                        const NumberSeparators& separators,
                                        std::size_t columns = 0);

// The same figures as CSV: a header row, then a row per limit in C-locale numbers; the interval
// is empty for an exact table.
std::vector<std::string> OddsCsv(const OddsDocument& document);

}  // namespace vantrel
