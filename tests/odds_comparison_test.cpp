// Two odds documents compared: the chances a document stands for, the table with its closing
// line, and the JSON document, on small hand-made tallies whose z and p are known.

#include "cli/odds_comparison.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vantrel {
namespace {

struct Count {
  std::int64_t Wins, Games;
};

// A whole document whose limit L holds counts[L - 1].
OddsDocument Document(const OddsDeals& deals, std::int64_t total,
                      const std::vector<Count>& counts) {
  OddsDocument d;
  d.Deals = deals;
  d.Total = total;
  d.Slice = OddsSlice{0, total};
  d.Done = total;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    d.Tally.Limits[i].Wins = counts[i].Wins;
    d.Tally.Limits[i].Losses = counts[i].Games - counts[i].Wins;
  }
  return d;
}

const OddsDeals kExhaustive{DeckKind::Legacy, true, 0};
const OddsDeals kFair{DeckKind::Uniform, false, 9};

// An exact 0.49, 0.35 and 0.3 against 0.5 from 10000, 100 and 100 games: SE 0.005, 0.05 and
// 0.05, so z = 2, 3 and 4 (p 0.0455003, 0.0026998, 6.33425e-5); the other ten limits equal.
// Holm over 13: 6.33425e-5 x 13 = 0.00082345, 0.0026998 x 12 = 0.0323976, 0.0455003 x 11 =
// 0.500503, and 1 for the rest.
OddsComparison WorkedComparison() {
  std::vector<Count> exact{{49, 100}, {7, 20}, {3, 10}};
  std::vector<Count> sample{{5000, 10000}, {50, 100}, {50, 100}};
  for (int limit = 4; limit <= 13; ++limit) {
    exact.push_back({1, 4});
    sample.push_back({25, 100});
  }
  return CompareOddsDocuments(Document(kExhaustive, kLegacyStates, exact),
                              Document(kFair, 10000, sample));
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("  ", at);
    cells.push_back(line.substr(at, end == std::string::npos ? end : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return cells;
}

TEST(OddsComparison, ChancesOfADocument) {
  const std::int64_t games = std::int64_t{1} << 31;
  const struct {
    const char* Why;
    OddsDeals Deals;
    std::int64_t Independent;
    bool Exact;
  } cases[] = {
      {"every legacy deal", kExhaustive, games, true},
      // Game k is dealt 156 k draws on in a cycle of 2^32 states: after 2^30 games they repeat.
      {"legacy sample", OddsDeals{DeckKind::Legacy, false, 4}, std::int64_t{1} << 30, false},
      {"fair sample", kFair, games, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const std::vector<MeasuredChance> chances =
        MeasuredChances(Document(c.Deals, games, std::vector<Count>(13, {games / 3, games})));
    ASSERT_EQ(chances.size(), 13u);
    for (const MeasuredChance& m : chances) {
      EXPECT_EQ(m.Wins, games / 3);
      EXPECT_EQ(m.Games, games);
      EXPECT_EQ(m.Independent, c.Independent);
      EXPECT_EQ(m.Exact, c.Exact);
    }
  }
}

TEST(OddsComparison, TableShowsEachLimitAndNamesTheOnesThatDiffer) {
  const std::vector<std::string> lines =
      BuildComparisonTable(WorkedComparison(), NumberSeparators{".", ","});
  ASSERT_EQ(lines.size(), 2u + 1 + 1 + 13 + 1 + 1);
  EXPECT_EQ(lines[0],
            "A: Every deal of the legacy shuffle: the 4.294.967.296 states of its generator, each "
            "the first seed of a deal (exact)");
  EXPECT_EQ(lines[1], "B: 10.000 fairly shuffled deals from seed 9");
  EXPECT_EQ(Cells(lines[3]),
            (std::vector<std::string>{"Limit", "A win chance", "B win chance", "B - A",
                                      "Standard error", "z", "p-value", "Holm p-value"}));
  const std::vector<std::vector<std::string>> rows{
      {"1", "49,0000000 %", "50,0000000 %", "1,0000000 %", "0,5000000 %", "2,00", "0,046", "0,501"},
      {"2", "35,0000000 %", "50,0000000 %", "15,0000000 %", "5,0000000 %", "3,00", "0,003",
       "0,032"},
      {"3", "30,0000000 %", "50,0000000 %", "20,0000000 %", "5,0000000 %", "4,00", "6,3e-05",
       "8,2e-04"},
      {"13", "25,0000000 %", "25,0000000 %", "0,0000000 %", "4,3301270 %", "0,00", "1,000",
       "1,000"},
  };
  for (const auto& row : rows) {
    const std::size_t limit = std::stoul(row[0]);
    EXPECT_EQ(Cells(lines[3 + limit]), row) << lines[3 + limit];
  }
  EXPECT_EQ(lines.back(),
            "At the 5 % family-wise level (Holm over 13 limits), A and B differ at the limits 2 "
            "and 3.");

  // Two equal documents differ nowhere; two exact ones that differ do so for certain.
  const OddsDocument a = Document(kExhaustive, kLegacyStates, std::vector<Count>(13, {1, 4}));
  std::vector<Count> other(13, {1, 4});
  other[6] = {1, 5};
  const OddsDocument b = Document(kExhaustive, kLegacyStates, other);
  EXPECT_EQ(BuildComparisonTable(CompareOddsDocuments(a, a), {}).back(),
            "At the 5 % family-wise level (Holm over 13 limits), A and B differ at no limit.");
  const std::vector<std::string> exact = BuildComparisonTable(CompareOddsDocuments(a, b), {});
  EXPECT_EQ(Cells(exact[3 + 7]),
            (std::vector<std::string>{"7", "25.0000000 %", "20.0000000 %", "-5.0000000 %",
                                      "0.0000000 %", "-", "0", "0"}));
  EXPECT_EQ(exact.back(),
            "At the 5 % family-wise level (Holm over 13 limits), A and B differ at the limit 7.");
}

TEST(OddsComparison, JsonHoldsTheFiguresOfEachLimit) {
  const auto json = nlohmann::json::parse(
      ComparisonJson(WorkedComparison(), {"vantrel-sim", "compare", "a.json", "b.json"}));
  EXPECT_EQ(json["a"]["exhaustive"], true);
  EXPECT_EQ(json["a"]["seed"], nullptr);
  EXPECT_EQ(json["b"]["deck"], "uniform");
  EXPECT_EQ(json["b"]["seed"], 9);
  EXPECT_EQ(json["family_wise_level"], 0.05);
  EXPECT_EQ(json["tested_limits"], 13);
  EXPECT_EQ(json["differing_limits"], (std::vector<int>{2, 3}));
  ASSERT_EQ(json["limits"].size(), 13u);
  const auto& third = json["limits"][2];
  EXPECT_EQ(third["strikes"], 3);
  EXPECT_EQ(third["a"]["games"], 10);
  EXPECT_EQ(third["a"]["exact"], true);
  EXPECT_EQ(third["b"]["wins"], 50);
  EXPECT_NEAR(third["difference"].get<double>(), 0.2, 1e-15);
  EXPECT_NEAR(third["standard_error"].get<double>(), 0.05, 1e-15);
  EXPECT_NEAR(third["z"].get<double>(), 4, 1e-12);
  EXPECT_NEAR(third["p_value"].get<double>(), 6.334248366623993e-05, 1e-15);
  EXPECT_NEAR(third["holm_p_value"].get<double>(), 0.0008234522876611191, 1e-14);
  EXPECT_EQ(third["differ"], true);
  EXPECT_EQ(json["limits"][0]["differ"], false);
}

}  // namespace
}  // namespace vantrel
