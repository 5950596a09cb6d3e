#pragma once
// How numbers become report text. Floating values are extended precision (long double), expanded
// to 18 significant digits and then rounded half away from zero at the last digit shown, so the
// same value reads the same on every machine. Nothing here reads the C library's locale: the
// separators are passed in.

#include <cstdint>
#include <string>

namespace vantrel {

struct NumberSeparators {
  std::string Thousands = ",";  // UTF-8; may be more than one byte
  std::string Decimal = ".";
};

// "%d", and "%3d" with width 3: plain decimal, right-aligned, never cut.
std::string FormatInteger(std::int64_t value, int width = 0);

// "%.0n": no decimals, thousands separator between each group of three integer digits.
std::string FormatGrouped(long double value, const NumberSeparators& separators);

// "%.1f" (1, 0), "%5.1f" (1, 5) and "%5.0f" (0, 5): fixed notation, no grouping; without
// decimals there is no decimal separator either.
std::string FormatFixed(long double value, int decimals, int width,
                        const NumberSeparators& separators);

}  // namespace vantrel
