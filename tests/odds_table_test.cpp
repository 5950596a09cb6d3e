// The percentages of the odds table, its columns aligned by the characters shown in every charset
// a locale may use, and the table cut into blocks that fit a terminal.

#include "cli/odds_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/odds/odds_range.h"

namespace vantrel {
namespace {

TEST(OddsTable, ExactPercentShowsEveryDigitOfAFractionThatEnds) {
  const NumberSeparators comma{".", ","};
  EXPECT_EQ(ExactPercent(1, 4, NumberSeparators{}), "25 %");
  EXPECT_EQ(ExactPercent(26582, kLegacyStates, NumberSeparators{}),
            "0.00061891041696071624755859375 %");
  EXPECT_EQ(ExactPercent(kLegacyStates - 1, kLegacyStates, comma),
            "99,999999976716935634613037109375 %");
  EXPECT_EQ(ExactPercent(1, 3, NumberSeparators{}), "33.333333333333 %");  // 12 decimals
  EXPECT_EQ(ExactPercent(0, 7, NumberSeparators{}), "0 %");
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

TEST(OddsTable, AlignsColumnsByTheCharactersShown) {
  OddsDocument d;
  d.Deals = OddsDeals{DeckKind::Uniform, false, 3};
  d.Total = d.Slice.Count = d.Done = 200000;
  PlayOddsRange(OddsRange{d.Deals, 0, d.Total}, BestKernelIsa(), d.Tally);
  const struct {
    const char* Charset;
    NumberSeparators Separators;
  } cases[] = {
      {"ASCII", NumberSeparators{",", "."}},
      {"UTF-8, a narrow no-break space of 3 bytes", NumberSeparators{"\u202F", ","}},
      {"ISO-8859-1, a no-break space of 1 byte", NumberSeparators{"\xA0", ","}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = BuildOddsTable(d, c.Separators);
    ASSERT_GT(lines.size(), 15u) << c.Charset;
    // The heading, an empty line, the column heads, then a row per limit.
    const std::size_t width = CharactersShown(lines[2]);
    for (std::size_t i = 3; i < lines.size(); ++i)
      EXPECT_EQ(CharactersShown(lines[i]), width) << c.Charset << ": " << lines[i];
  }
  EXPECT_EQ(CharactersShown("1\xA0"
                            "234"),
            5u);  // not UTF-8: bytes
  EXPECT_EQ(CharactersShown("1\u202F"
                            "234"),
            5u);
  EXPECT_EQ(CharactersShown("\xC3"), 1u);  // a sequence cut short
}

}  // namespace
}  // namespace vantrel
