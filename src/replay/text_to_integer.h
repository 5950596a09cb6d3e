#pragma once
// Text to a 32-bit integer, the way the list's game numbers are read back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Skips leading spaces, then takes an optional sign and either decimal digits or hexadecimal
// digits after "$" or "0x". Anything else, trailing spaces included, or a value outside the
// 32-bit range, is refused.
std::optional<std::int32_t> TextToInteger(std::string_view text);

// "'%s' is not a valid integer value", with `text` in place of %s.
std::string InvalidIntegerMessage(std::string_view text);

}  // namespace vantrel
