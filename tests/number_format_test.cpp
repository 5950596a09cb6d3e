#include "reports/number_format.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

const NumberSeparators kEnglish{",", "."};
const NumberSeparators kGerman{".", ","};

TEST(NumberFormat, FixedRoundsHalfAwayFromZeroAfter18Digits) {
  struct Case {
    long double value;
    int decimals, width;
    const char* text;
  };
  const Case cases[] = {
      {2.25L, 1, 0, "2.3"},
      {0.5L, 0, 0, "1"},
      {7.0L / 20, 1, 0, "0.4"},
      {2.5L, 0, 5, "    3"},
      {123.45L, 1, 5, "123.5"},
      {3.0L, 1, 5, "  3.0"},
      {9.95L, 1, 0, "10.0"},
      {99.96L, 1, 5, "100.0"},
      {0.04L, 1, 0, "0.0"},
      {0.05L, 1, 0, "0.1"},
      {0.0L, 1, 5, "  0.0"},
      {1234567.0L, 0, 5, "1234567"},
      {-2.25L, 1, 0, "-2.3"},
      {-0.04L, 1, 0, "0.0"},
      {200.0L / 3, 1, 0, "66.7"},
      {100.0L * 2 / 1000, 1, 0, "0.2"},
      {1e20L, 0, 0, "100000000000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width, kEnglish), c.text) << c.text;
}

TEST(NumberFormat, GroupedPutsASeparatorBetweenGroupsOfThree) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {999999, "999,999"},
                        {1000000, "1,000,000"},
                        {12345678901.0L, "12,345,678,901"},
                        {-1234, "-1,234"},
                        {999.5L, "1,000"}};
  for (const Case& c : cases) EXPECT_EQ(FormatGrouped(c.value, kEnglish), c.text) << c.text;
}

TEST(NumberFormat, SeparatorsComeFromTheCaller) {
  EXPECT_EQ(FormatGrouped(1234567, kGerman), "1.234.567");
  EXPECT_EQ(FormatFixed(3.25L, 1, 5, kGerman), "  3,3");
  // A multi-byte separator counts as one character of the field.
  const NumberSeparators french{"\u202F", ","};
  EXPECT_EQ(FormatGrouped(1000000, french), "1\u202F000\u202F000");
  EXPECT_EQ(FormatFixed(3.0L, 1, 5, NumberSeparators{" ", "\u066B"}), "  3\u066B0");
}

TEST(NumberFormat, IntegersArePlainDecimalAndNeverCut) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-42), "-42");
  EXPECT_EQ(FormatInteger(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(FormatInteger(5, 3), "  5");
  EXPECT_EQ(FormatInteger(100, 3), "100");
  EXPECT_EQ(FormatInteger(1234, 3), "1234");
}

}  // namespace
}  // namespace vantrel
