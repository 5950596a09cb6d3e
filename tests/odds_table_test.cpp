// The percentages of the odds table, and its columns aligned by the characters shown in every
// charset a locale may use.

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
