/*
 * Turns optional numbers and counts into cell texts and joins such cells into one row, without a
 * line end.
 */
#include "cli/csv_text.h"

#include <charconv>

namespace vantrel {

std::string CsvNumber(const std::optional<double>& value) {
  if (!value) return "";
  // The longest shortest form of a double takes 24 characters, as -2.2250738585072014e-308 does,
  // so 32 hold any value.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
  return std::string(text, end);
}

std::string CsvCount(std::int64_t value) { return std::to_string(value); }

std::string CsvRow(const std::vector<std::string>& cells) {
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += ',';
    row += cells[i];
  }
  return row;
}

}  // namespace vantrel
