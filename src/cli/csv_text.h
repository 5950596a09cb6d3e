#pragma once
// Cells of the CSV tables (`odds --csv`, `compare --csv`): numbers in the C locale whatever the
// environment, so that any spreadsheet reads them alike.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The shortest text that reads back as the same double; empty for none.
std::string CsvNumber(const std::optional<double>& value);

// Plain decimal digits.
std::string CsvCount(std::int64_t value);

// The cells joined by commas (none of ours holds a comma or a quote).
std::string CsvRow(const std::vector<std::string>& cells);

}  // namespace vantrel
