/*
 * Checks which texts convert to a 32-bit integer and which give no value, and the wording of the
 * message for a rejected text.
 */
#include "replay/text_to_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vantrel {
namespace {

TEST(TextToInteger, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Blanks may lead but not trail, and a sign comes before the hexadecimal prefix, as in -$10 for
  // -16. One past the largest value, 2147483648, gives nullopt instead of wrapping.
  const Case cases[] = {
      {"  7", 7},
      {" 42", 42},
      {"100", 100},
      {"-12", -12},
      {"+5", 5},
      {"$1F", 31},
      {"0x1f", 31},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"7 ", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1a", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {" - 1", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(InvalidIntegerMessage("ab "), "'ab ' is not a valid integer value");
}

}  // namespace
}  // namespace vantrel
