#include "reports/number_format.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace vantrel {

namespace {

constexpr int kSignificantDigits = 18;

struct RoundedDigits {
  bool Negative = false;
  std::string IntegerDigits;   // at least "0"
  std::string FractionDigits;  // exactly the requested count
};

// Expands `value` to 18 significant digits (an exact, correctly rounded conversion), then rounds
// that digit string half away from zero at `decimals` places after the point.
RoundedDigits RoundToDecimals(long double value, int decimals) {
  RoundedDigits out;
  if (!std::isfinite(value)) value = 0;  // counts and guarded ratios are always finite
  out.Negative = std::signbit(value) && value != 0;

  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // text is "d.ddddddddddddddddde[+-]xx".
  std::string digits;
  digits += text[0];
  digits.append(text.substr(2, kSignificantDigits - 1));
  int exponent = 0;
  const std::string_view exponentText = text.substr(text.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);

  // digits[0] has weight 10^exponent; keep the digits down to weight 10^-decimals.
  const int kept = exponent + 1 + decimals;
  std::string scaled;  // the kept digits as one integer, most significant first
  if (kept > 0) {
    scaled = digits.substr(0, std::min<std::size_t>(kept, digits.size()));
    if (kept > static_cast<int>(digits.size())) scaled.append(kept - digits.size(), '0');
  }
  const bool roundUp = kept >= 0 && kept < static_cast<int>(digits.size()) && digits[kept] >= '5';
  if (scaled.empty()) scaled.assign(1, '0');
  if (roundUp) {
    int i = static_cast<int>(scaled.size()) - 1;
    while (i >= 0 && scaled[i] == '9') scaled[i--] = '0';
    if (i < 0)
      scaled.insert(scaled.begin(), '1');
    else
      ++scaled[i];
  }
  if (static_cast<int>(scaled.size()) <= decimals)
    scaled.insert(0, decimals + 1 - scaled.size(), '0');

  out.IntegerDigits = scaled.substr(0, scaled.size() - decimals);
  out.FractionDigits = scaled.substr(scaled.size() - decimals);
  if (out.IntegerDigits.find_first_not_of('0') == std::string::npos &&
      out.FractionDigits.find_first_not_of('0') == std::string::npos)
    out.Negative = false;  // no "-0"
  return out;
}

std::string PadLeft(std::string text, int width) {
  // Width counts characters; the separators may be multi-byte UTF-8.
  const int length = static_cast<int>(CharactersShown(text));
  if (length < width) text.insert(0, static_cast<std::size_t>(width - length), ' ');
  return text;
}

// The bytes of the UTF-8 sequence that `lead` starts; 0 for a byte that starts none.
std::size_t Utf8SequenceBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::size_t CharactersShown(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const std::size_t bytes = Utf8SequenceBytes(static_cast<unsigned char>(text[at]));
    if (bytes == 0 || at + bytes > text.size()) return text.size();
    for (std::size_t i = 1; i < bytes; ++i)
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return text.size();
    at += bytes;
  }
  return characters;
}

std::string FormatInteger(std::int64_t value, int width) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return PadLeft(std::string(buffer, end), width);
}

std::string FormatGrouped(long double value, const NumberSeparators& separators) {
  const RoundedDigits rounded = RoundToDecimals(value, 0);
  std::string text = rounded.Negative ? "-" : "";
  const std::string& digits = rounded.IntegerDigits;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separators.Thousands;
    text += digits[i];
  }
  return text;
}

std::string FormatFixed(long double value, int decimals, int width,
                        const NumberSeparators& separators) {
  const RoundedDigits rounded = RoundToDecimals(value, decimals);
  std::string text = rounded.Negative ? "-" : "";
  text += rounded.IntegerDigits;
  if (decimals > 0) text += separators.Decimal + rounded.FractionDigits;
  return PadLeft(std::move(text), width);
}

}  // namespace vantrel
