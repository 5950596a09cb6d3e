/*
 * Parses the text by hand up to the digits and leaves those to from_chars, so the sign and the
 * hexadecimal prefix are settled before any digit is read.
 */
#include "replay/text_to_integer.h"

#include <charconv>
#include <limits>

namespace vantrel {

std::optional<std::int32_t> TextToInteger(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  text.remove_prefix(i);

  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // from_chars would accept a second sign; only digits may follow here.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;

  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // from_chars stops at the first character that is no digit, so "12 " or "7a" in decimal ends
  // early and is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;

  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. "$FFFFFFFF"
  // is 4294967295 and is refused rather than wrapped to -1. Negating in 64 bits keeps the lowest
  // value from overflowing.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string InvalidIntegerMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value";
  return message;
}

}  // namespace vantrel
