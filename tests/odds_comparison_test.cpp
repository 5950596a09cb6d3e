// Two odds documents compared: the chances a document stands for, the table with its closing
// line, and the JSON document, on small hand-made tallies whose z and p are known.

#include "cli/odds_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "reports/first_pass_fair.h"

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
const OddsDeals kLegacySample{DeckKind::Legacy, false, 9};
const OddsDeals kFair{DeckKind::Uniform, false, 9};

// Every legacy deal, a quarter won under the limit 1 and half under the others, against 10000
// legacy games with 2650 wins under 1, 5100 under 2 and 5000 under the rest. Against the exact
// chances: SE sqrt(0.25 x 0.75 / 10^4) and sqrt(0.25 / 10^4), z 3.4641 and 2 (p 0.000532006
// and 0.0455003), then 0. Holm over 13: 0.00691607 and 0.546003.
// Joint: expected 2500, 2500, none, 5000 against 2650, 2450, none, 4900; the empty classes pool
// into the last: (150^2 + 50^2) / 2500 + 100^2 / 5000 = 12 on 2 degrees, p = e^-6.
std::vector<Count> ExactCounts() {
  std::vector<Count> exact(13, {std::int64_t{1} << 31, kLegacyStates});
  exact[0] = {std::int64_t{1} << 30, kLegacyStates};
  return exact;
}

std::vector<Count> SampleCounts() {
  std::vector<Count> sample(13, {5000, 10000});
  sample[0] = {2650, 10000};
  sample[1] = {5100, 10000};
  return sample;
}

OddsComparison WorkedComparison(const OddsDeals& sampleDeals = kLegacySample) {
  return CompareOddsDocuments({Document(kExhaustive, kLegacyStates, ExactCounts()), {}},
                              ComparedDocument{Document(sampleDeals, 10000, SampleCounts()), {}});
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
    DeckKind Against;
    std::int64_t Independent;
    bool Exact;
  } cases[] = {
      {"every legacy deal beside legacy deals", kExhaustive, DeckKind::Legacy, games, true},
      // Beside fair deals the table is one set of 2^32 deals, as good as a random one at best.
      {"every legacy deal beside fair deals", kExhaustive, DeckKind::Uniform, games, false},
      // Game k is dealt 156 k draws on in a cycle of 2^32 states: after 2^30 games they repeat.
      {"legacy sample", kLegacySample, DeckKind::Uniform, std::int64_t{1} << 30, false},
      {"fair sample", kFair, DeckKind::Legacy, games, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const std::vector<MeasuredChance> chances = MeasuredChances(
        Document(c.Deals, games, std::vector<Count>(13, {games / 3, games})), c.Against);
    ASSERT_EQ(chances.size(), 13u);
    for (const MeasuredChance& m : chances) {
      EXPECT_EQ(m.Wins, games / 3);
      EXPECT_EQ(m.Games, games);
      EXPECT_EQ(m.Independent, c.Independent);
      EXPECT_EQ(m.Exact, c.Exact);
    }
  }
}

TEST(OddsComparison, TableShowsEachLimitAndTheTestsOfAll) {
  const std::vector<std::string> lines =
      BuildComparisonTable(WorkedComparison(), NumberSeparators{".", ","});
  ASSERT_EQ(lines.size(), 2u + 1 + 1 + 13 + 1 + 3);
  EXPECT_EQ(lines[0],
            "A: Every deal of the legacy shuffle: the 4.294.967.296 states of its generator, each "
            "the first seed of a deal (exact)");
  EXPECT_EQ(lines[1], "B: 10.000 legacy deals from seed 9");
  EXPECT_EQ(Cells(lines[3]),
            (std::vector<std::string>{"Limit", "A win chance", "B win chance", "B - A",
                                      "Standard error", "z", "p-value", "Holm p-value", "Test"}));
  const std::vector<std::vector<std::string>> rows{
      {"1", "25,0000000 %", "26,5000000 %", "1,5000000 %", "0,4330127 %", "3,46", "5,3e-04",
       "0,007", "score"},
      {"2", "50,0000000 %", "51,0000000 %", "1,0000000 %", "0,5000000 %", "2,00", "0,046", "0,546",
       "score"},
      {"13", "50,0000000 %", "50,0000000 %", "0,0000000 %", "0,5000000 %", "0,00", "1,000", "1,000",
       "score"},
  };
  for (const auto& row : rows) {
    const std::size_t limit = std::stoul(row[0]);
    EXPECT_EQ(Cells(lines[3 + limit]), row) << lines[3 + limit];
  }
  EXPECT_EQ(lines[lines.size() - 3],
            "At the 5 % family-wise level (Holm over 13 limits), A and B differ at the limit 1.");
  EXPECT_EQ(lines[lines.size() - 2],
            "All limits at once (the 14 classes: won under limit 1, first won under 2 to 13, not "
            "won): chi-square 12,0 on 2 degrees of freedom, p-value 0,002.");
  EXPECT_EQ(lines.back(),
            "First-pass hits of A and B: not tested: A carries no first_pass_hits (a document "
            "made before they were recorded).");

  // Two equal exact tables differ nowhere; two that differ do so for certain, untested.
  const ComparedDocument a{Document(kExhaustive, kLegacyStates, ExactCounts()), {}};
  std::vector<Count> other = ExactCounts();
  other[6] = {(std::int64_t{1} << 31) + 1, kLegacyStates};
  const ComparedDocument b{Document(kExhaustive, kLegacyStates, other), {}};
  const std::vector<std::string> same = BuildComparisonTable(CompareOddsDocuments(a, a), {});
  EXPECT_EQ(same[same.size() - 3], "Both tables are exact: A and B differ at no limit.");
  const std::vector<std::string> exact = BuildComparisonTable(CompareOddsDocuments(a, b), {});
  EXPECT_EQ(Cells(exact[3 + 7]).back(), "exact");
  EXPECT_EQ(Cells(exact[3 + 7])[6], "0");
  EXPECT_EQ(exact[exact.size() - 3], "Both tables are exact: A and B differ at the limit 7.");
}

TEST(OddsComparison, TheLegacyTableCountsAsItsDealsBesideAFairSample) {
  const OddsComparison c = WorkedComparison(kFair);
  for (const ChanceDifference& d : c.Limits) EXPECT_EQ(d.Test, ChanceTest::Pooled);
  // The error of the pooled chance over 2^32 + 10^4 deals, not the exact chance's alone.
  const double pooled = (0.25 * 4294967296.0 + 2650) / (4294967296.0 + 10000);
  EXPECT_NEAR(c.Limits[0].StandardError,
              std::sqrt(pooled * (1 - pooled) * (1 / 4294967296.0 + 1 / 10000.0)), 1e-15);
  EXPECT_NE(BuildComparisonTable(c, {})[0].find(
                "(against fair deals: one set of 4,294,967,296 deals, counted as a random sample "
                "of that many)"),
            std::string::npos);
}

TEST(OddsComparison, TheLegacyTablesFirstPassCountsEveryDeal) {
  // 2^32 deals, every one its own: the counts as they stand, not a run's 2^30 distinct deals.
  std::vector<std::int64_t> hits(53, 0);
  hits[3] = std::int64_t{3} << 30;
  hits[5] = std::int64_t{1} << 30;
  const ComparedDocument table{Document(kExhaustive, kLegacyStates, ExactCounts()), hits};
  const auto& fair = FairFirstPassChances();
  const ClassDifference expected = CompareClasses(ClassCounts{{hits.begin(), hits.end()}, false},
                                                  ClassCounts{{fair.begin(), fair.end()}, true});
  EXPECT_EQ(CompareOddsDocuments(table, std::nullopt).FirstPass->ChiSquare, expected.ChiSquare);
  // Beside the legacy deals the table is their exact distribution, and two tables are exact.
  const OddsComparison both = CompareOddsDocuments(table, table);
  EXPECT_EQ(both.FirstPass->PValue, 1.0);
  EXPECT_FALSE(both.FirstPass->ChiSquare);
}

TEST(OddsComparison, FirstPassAgainstAFairDeckOrTheOtherDocument) {
  // The same counts as a sample, against the exact fair distribution and against each other.
  std::vector<std::int64_t> hits(53, 0);
  hits[3] = 600;
  hits[4] = 400;
  const ComparedDocument sample{Document(kFair, 1000, std::vector<Count>(13, {0, 1000})), hits};
  const OddsComparison alone = CompareOddsDocuments(sample, std::nullopt);
  ASSERT_TRUE(alone.FirstPass);
  const auto& fair = FairFirstPassChances();
  const ClassDifference expected = CompareClasses(ClassCounts{{hits.begin(), hits.end()}, false},
                                                  ClassCounts{{fair.begin(), fair.end()}, true});
  EXPECT_EQ(alone.FirstPass->ChiSquare, expected.ChiSquare);
  EXPECT_LT(*alone.FirstPass->PValue, 1e-100);
  EXPECT_TRUE(alone.Limits.empty());
  EXPECT_EQ(BuildComparisonTable(alone, {}).back().rfind(
                "First-pass hits against a fairly shuffled deck: chi-square ", 0),
            0u);
  const OddsComparison twice = CompareOddsDocuments(sample, sample);
  ASSERT_TRUE(twice.FirstPass);
  EXPECT_EQ(twice.FirstPass->ChiSquare, 0);
  EXPECT_EQ(twice.FirstPass->PValue, 1);
  const auto json =
      nlohmann::json::parse(ComparisonJson(alone, {"vantrel-sim", "compare", "a.json"}));
  EXPECT_EQ(json["b"], nullptr);
  EXPECT_EQ(json["first_pass"]["degrees_of_freedom"], expected.DegreesOfFreedom);
}

TEST(OddsComparison, JsonHoldsTheFiguresOfEachLimit) {
  const auto json = nlohmann::json::parse(
      ComparisonJson(WorkedComparison(), {"vantrel-sim", "compare", "a.json", "b.json"}));
  EXPECT_EQ(json["a"]["exhaustive"], true);
  EXPECT_EQ(json["a"]["seed"], nullptr);
  EXPECT_EQ(json["b"]["deck"], "legacy");
  EXPECT_EQ(json["b"]["seed"], 9);
  EXPECT_EQ(json["family_wise_level"], 0.05);
  EXPECT_EQ(json["tested_limits"], 13);
  EXPECT_EQ(json["differing_limits"], (std::vector<int>{1}));
  ASSERT_EQ(json["limits"].size(), 13u);
  const auto& first = json["limits"][0];
  EXPECT_EQ(first["strikes"], 1);
  EXPECT_EQ(first["a"]["games"], kLegacyStates);
  EXPECT_EQ(first["a"]["exact"], true);
  EXPECT_EQ(first["b"]["wins"], 2650);
  EXPECT_NEAR(first["difference"].get<double>(), 0.015, 1e-15);
  EXPECT_NEAR(first["z"].get<double>(), 3.46410161513775, 1e-12);
  EXPECT_NEAR(first["p_value"].get<double>(), 0.000532005505139250, 1e-15);
  EXPECT_NEAR(first["holm_p_value"].get<double>(), 13 * 0.000532005505139250, 1e-14);
  EXPECT_EQ(first["test"], "score");
  EXPECT_EQ(first["differ"], true);
  EXPECT_EQ(json["limits"][1]["differ"], false);
  EXPECT_EQ(json["joint"]["chi_square"], 12);
  EXPECT_EQ(json["joint"]["degrees_of_freedom"], 2);
  EXPECT_NEAR(json["joint"]["p_value"].get<double>(), std::exp(-6.0), 1e-15);
  EXPECT_EQ(json["first_pass"], nullptr);
}

TEST(OddsComparison, CsvHasOneHeaderAndARowPerLimit) {
  const std::vector<std::string> csv = ComparisonCsv(WorkedComparison());
  ASSERT_EQ(csv.size(), 14u);
  EXPECT_EQ(csv[0],
            "limit,a_win_chance,b_win_chance,difference,standard_error,z,p_value,"
            "holm_p_value,test");
  EXPECT_EQ(csv[1].rfind("1,0.25,0.265,0.015", 0), 0u) << csv[1];
  EXPECT_EQ(csv[1].substr(csv[1].rfind(',')), ",score");
}

}  // namespace
}  // namespace vantrel
