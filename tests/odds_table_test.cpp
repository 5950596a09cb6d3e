// The percentages of the odds table, and the table cut into blocks that fit a terminal.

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

TEST(OddsTable, AWideTableIsCutIntoBlocksOfWholeColumnsLedByTheFirst) {
  // Column widths 5, 3, 4 and 6 ("é" is one column): the whole table is 24 columns wide.
  const std::vector<std::vector<std::string>> rows = {{"Limit", "abc", "défg", "hijklm"},
                                                      {"1", "2", "3", "4"}};
  const std::vector<std::string> whole = {"Limit  abc  défg  hijklm", "    1    2     3       4"};
  const struct {
    std::size_t Columns;
    std::vector<std::string> Lines;
  } cases[] = {
      {0, whole},   // a pipe or a file
      {24, whole},  // exactly as wide
      {23, {"Limit  abc  défg", "    1    2     3", "", "Limit  hijklm", "    1       4"}},
      {16, {"Limit  abc  défg", "    1    2     3", "", "Limit  hijklm", "    1       4"}},
      {15,
       {"Limit  abc", "    1    2", "", "Limit  défg", "    1     3", "", "Limit  hijklm",
        "    1       4"}},
      // Narrower than the first column and one more: still one more column a block.
      {3,
       {"Limit  abc", "    1    2", "", "Limit  défg", "    1     3", "", "Limit  hijklm",
        "    1       4"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlignColumns(rows, c.Columns), c.Lines) << c.Columns << " columns";
  EXPECT_EQ(AlignColumns({{"Limit"}, {"1"}}, 3), (std::vector<std::string>{"Limit", "    1"}));
}

TEST(OddsTable, AHeadingIsBrokenAtSpacesToFit) {
  const std::string heading = "Every deal of the légacy shuffle";
  const struct {
    std::size_t Columns;
    std::vector<std::string> Lines;
  } cases[] = {
      {0, {heading}},
      {32, {heading}},  // exactly as wide ("é" is one column)
      {31, {"Every deal of the légacy", "shuffle"}},
      {10, {"Every deal", "of the", "légacy", "shuffle"}},
      {3, {"Every", "deal", "of", "the", "légacy", "shuffle"}},  // a word longer than a line
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrapWords(heading, c.Columns), c.Lines) << c.Columns << " columns";
}

}  // namespace
}  // namespace vantrel
