#pragma once
// How numbers become report text. Floating values are extended precision (long double), expanded
// to 18 significant digits and then rounded half away from zero at the last digit shown, so the
// same value reads the same on every machine. Nothing here reads the C library's locale: the
// separators are passed in.

#include <cstdint>
#include <string>

namespace vantrel {

struct NumberSeparators {
  // In the locale's own charset: UTF-8, where one may be more than one byte, or a charset of
  // one byte a character, such as ISO-8859-1's no-break space 0xA0.
  std::string Thousands = ",";
  std::string Decimal = ".";
};

// The characters `text` shows, for aligning columns: its UTF-8 characters when it is valid
// UTF-8, else its bytes. Text of digits and separators in a one-byte charset is never valid
// UTF-8, as a separator byte of 0x80 or above between digits is no UTF-8 sequence.
std::size_t CharactersShown(const std::string& text);

// "%d", and "%3d" with width 3: plain decimal, right-aligned, never cut.
std::string FormatInteger(std::int64_t value, int width = 0);

// "%.0n": no decimals, thousands separator between each group of three integer digits.
std::string FormatGrouped(long double value, const NumberSeparators& separators);

// "%.1f" (1, 0), "%5.1f" (1, 5) and "%5.0f" (0, 5): fixed notation, no grouping; without
// decimals there is no decimal separator either.
std::string FormatFixed(long double value, int decimals, int width,
                        const NumberSeparators& separators);

}  // namespace vantrel
