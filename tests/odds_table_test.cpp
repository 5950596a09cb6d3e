// The percentages of the odds table.

#include "cli/odds_table.h"

#include <gtest/gtest.h>

#include "simulation/odds/odds_range.h"

namespace vantrel {
namespace {

TEST(OddsTable, ExactPercentShowsEveryDigitOfAFractionThatEnds) {
  const NumberSeparators comma{".", ","};
  EXPECT_EQ(ExactPercent(1, 4, NumberSeparators{}), "25 %");
  // A fraction over kLegacyStates ends because its denominator is a power of two, so the text must
  // hold each digit: 26582 of them needs 29 decimals, and rounding would drop the tail.
  EXPECT_EQ(ExactPercent(26582, kLegacyStates, NumberSeparators{}),
            "0.00061891041696071624755859375 %");
  EXPECT_EQ(ExactPercent(kLegacyStates - 1, kLegacyStates, comma),
            "99,999999976716935634613037109375 %");
  EXPECT_EQ(ExactPercent(1, 3, NumberSeparators{}), "33.333333333333 %");  // 12 decimals
  EXPECT_EQ(ExactPercent(0, 7, NumberSeparators{}), "0 %");
  // No cases at all gives a dash, with no division by zero.
  EXPECT_EQ(ExactPercent(0, 0, NumberSeparators{}), "-");
}

}  // namespace
}  // namespace vantrel
