#include "cli/odds_comparison.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/csv_text.h"
#include "cli/document_origin.h"
#include "cli/odds_table.h"
#include "reports/first_pass_fair.h"
#include "simulation/rules/game_deal.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;
using Row = std::vector<std::string>;

// Chances and their differences in percent to 1e-7 %: a tenth of the standard error of the
// rarest win (limit 1, about 6e-6) over 4 x 10^10 games.
std::string Percent(double value, const NumberSeparators& s) {
  return FormatFixed(static_cast<long double>(value) * 100, 7, 0, s) + " %";
}

// Three decimals, or two significant digits in powers of ten below 0.001.
std::string PValueText(const std::optional<double>& p, const NumberSeparators& s) {
  if (!p) return "-";
  if (*p == 0) return "0";
  if (*p >= 0.001) return FormatFixed(*p, 3, 0, s);
  char text[32];
  std::snprintf(text, sizeof text, "%.1e", *p);
  std::string out = text;
  const std::size_t point = out.find('.');
  if (point != std::string::npos) out.replace(point, 1, s.Decimal);
  return out;
}

std::string ZText(const ChanceDifference& d, const NumberSeparators& s) {
  return d.Z ? FormatFixed(*d.Z, 2, 0, s) : "-";
}

const char* TestName(ChanceTest test) {
  switch (test) {
    case ChanceTest::None:
      return "none";
    case ChanceTest::BothExact:
      return "exact";
    case ChanceTest::Score:
      return "score";
    case ChanceTest::ExactBinomial:
      return "binomial";
    case ChanceTest::Pooled:
      return "pooled";
    case ChanceTest::ConditionalBinomial:
      return "conditional";
  }
  return "none";
}

// "the limit 4", "the limits 4 and 7", "the limits 1, 4 and 7".
std::string LimitList(const std::vector<int>& limits) {
  std::string text = limits.size() == 1 ? "the limit " : "the limits ";
  for (std::size_t i = 0; i < limits.size(); ++i) {
    if (i > 0) text += i + 1 == limits.size() ? " and " : ", ";
    text += std::to_string(limits[i]);
  }
  return text;
}

std::vector<int> LimitsWhere(const OddsComparison& c, bool (*keep)(const ChanceDifference&)) {
  std::vector<int> limits;
  for (std::size_t i = 0; i < c.Limits.size(); ++i)
    if (keep(c.Limits[i])) limits.push_back(static_cast<int>(i) + 1);
  return limits;
}

bool Differs(const ChanceDifference& d) { return d.Differ; }
bool Adjusted(const ChanceDifference& d) { return d.HolmPValue.has_value(); }
bool BothExact(const ChanceDifference& d) { return d.Test == ChanceTest::BothExact; }
bool NoGames(const ChanceDifference& d) { return d.Test == ChanceTest::None; }

std::vector<std::string> Conclusion(const OddsComparison& c) {
  const std::vector<int> differing = LimitsWhere(c, Differs);
  const std::string level = FormatFixed(kFamilyWiseLevel * 100, 0, 0, NumberSeparators{});
  const std::string where = differing.empty() ? "at no limit." : "at " + LimitList(differing) + ".";
  std::vector<std::string> lines;
  const std::size_t adjusted = LimitsWhere(c, Adjusted).size();
  if (adjusted > 0 || LimitsWhere(c, BothExact).empty())
    lines.push_back("At the " + level + " % family-wise level (Holm over " +
                    std::to_string(adjusted) + " limits), A and B differ " + where);
  else
    lines.push_back("Both tables are exact: A and B differ " + where);
  const std::vector<int> exact = LimitsWhere(c, BothExact), none = LimitsWhere(c, NoGames);
  if (!exact.empty() && adjusted > 0)
    lines.push_back("Left out of the adjustment: " + LimitList(exact) +
                    " (both exact: the difference is known without error).");
  if (!none.empty()) lines.push_back("Left out: " + LimitList(none) + " (a side without games).");
  return lines;
}

std::string ChiSquareText(const ClassDifference& d, const NumberSeparators& s) {
  if (!d.PValue) return "no deals to test.";
  if (!d.ChiSquare)
    return *d.PValue == 1 ? "equal (both exact)."
                          : "differ for certain (both exact, or deals in a class the exact side "
                            "rules out).";
  return "chi-square " + FormatFixed(*d.ChiSquare, 1, 0, s) + " on " +
         std::to_string(d.DegreesOfFreedom) + " degrees of freedom, p-value " +
         PValueText(d.PValue, s) + ".";
}

Json ClassJson(const ClassDifference& d) {
  return Json{{"chi_square", d.ChiSquare ? Json(*d.ChiSquare) : Json(nullptr)},
              {"degrees_of_freedom", d.DegreesOfFreedom},
              {"p_value", d.PValue ? Json(*d.PValue) : Json(nullptr)}};
}

Json SideJson(const OddsDocument& d) {
  return Json{{"deck", DeckKindName(d.Deals.Deck)},
              {"exhaustive", d.Deals.Exhaustive},
              {"seed", d.Deals.Exhaustive ? Json(nullptr) : Json(d.Deals.Seed)},
              {"shard", Json{{"index", d.ShardIndex}, {"count", d.ShardCount}}}};
}

Json ChanceJson(const MeasuredChance& m, double chance) {
  return Json{{"games", m.Games},
              {"wins", m.Wins},
              {"estimate", m.Games > 0 ? Json(chance) : Json(nullptr)},
              {"exact", m.Exact}};
}

Json Optional(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

// The deck the other side is dealt from: with no B, a fair deck.
DeckKind Against(const std::optional<ComparedDocument>& other) {
  return other ? other->Odds.Deals.Deck : DeckKind::Uniform;
}

// The deals of a document that are its own: every one of the exhaustive table's, a legacy
// sample's distinct ones.
std::int64_t IndependentDeals(const OddsDocument& d, std::int64_t games) {
  return d.Deals.Exhaustive ? games : DistinctDeals(d.Deals.Deck, games);
}

bool CountsAsExact(const OddsDocument& d, DeckKind against) {
  return d.Deals.Exhaustive && against == DeckKind::Legacy;
}

// A side's first-pass hits as classes: exact, or counts scaled down to the distinct deals.
ClassCounts HitClasses(const ComparedDocument& d, DeckKind against) {
  ClassCounts classes{.Counts = {}, .Exact = CountsAsExact(d.Odds, against)};
  const std::int64_t games = d.Odds.Done;
  const double scale = games == 0 ? 1
                                  : static_cast<double>(IndependentDeals(d.Odds, games)) /
                                        static_cast<double>(games);
  for (std::int64_t count : *d.FirstPassHits)
    classes.Counts.push_back(static_cast<double>(count) * scale);
  return classes;
}

std::string SideNote(const OddsDocument& d, DeckKind against, const NumberSeparators& s) {
  if (CountsAsExact(d, against)) return " (exact)";
  if (d.Deals.Exhaustive)
    return " (against fair deals: one set of " + FormatGrouped(kLegacyStates, s) +
           " deals, counted as a random sample of that many)";
  const std::int64_t distinct = DistinctDeals(d.Deals.Deck, d.Done);
  if (distinct < d.Done)
    return " (" + FormatGrouped(static_cast<long double>(distinct), s) + " distinct deals)";
  return "";
}

std::string FirstPassLine(const OddsComparison& c, const NumberSeparators& s) {
  const std::string what = c.Second ? "First-pass hits of A and B: "
                                    : "First-pass hits against a fairly shuffled deck: ";
  if (!c.FirstPass) return what + "not tested: " + c.FirstPassLeftOut + ".";
  return what + ChiSquareText(*c.FirstPass, s);
}

}  // namespace

std::vector<MeasuredChance> MeasuredChances(const OddsDocument& document, DeckKind against) {
  std::vector<MeasuredChance> chances;
  const bool exact = CountsAsExact(document, against);
  for (const GameTally& t : document.Tally.Limits) {
    const std::int64_t games = t.Wins + t.Losses;
    chances.push_back(MeasuredChance{.Wins = t.Wins,
                                     .Games = games,
                                     .Independent = IndependentDeals(document, games),
                                     .Exact = exact});
  }
  return chances;
}

OddsComparison CompareOddsDocuments(const ComparedDocument& first,
                                    const std::optional<ComparedDocument>& second) {
  OddsComparison c;
  c.First = first;
  c.Second = second;
  const DeckKind againstFirst = Against(second);
  if (second) {
    const DeckKind againstSecond = first.Odds.Deals.Deck;
    const std::vector<MeasuredChance> a = MeasuredChances(first.Odds, againstFirst);
    const std::vector<MeasuredChance> b = MeasuredChances(second->Odds, againstSecond);
    c.Limits = CompareFamily(a, b);
    c.Joint = CompareClasses(WinClasses(a), WinClasses(b));
    if (!first.FirstPassHits || !second->FirstPassHits) {
      c.FirstPassLeftOut = std::string(!first.FirstPassHits ? "A" : "B") +
                           " carries no first_pass_hits (a document made before they were "
                           "recorded)";
    } else {
      c.FirstPass =
          CompareClasses(HitClasses(first, againstFirst), HitClasses(*second, againstSecond));
    }
  } else if (!first.FirstPassHits) {
    c.FirstPassLeftOut = "A carries no first_pass_hits (a document made before they were recorded)";
  } else {
    const auto& fair = FairFirstPassChances();
    c.FirstPass = CompareClasses(HitClasses(first, againstFirst),
                                 ClassCounts{.Counts = {fair.begin(), fair.end()}, .Exact = true});
  }
  return c;
}

std::vector<std::string> BuildComparisonTable(const OddsComparison& c, const NumberSeparators& s) {
  const DeckKind againstFirst = Against(c.Second);
  std::vector<std::string> lines{"A: " + OddsHeading(c.First.Odds, s) +
                                 SideNote(c.First.Odds, againstFirst, s)};
  if (!c.Second) {
    lines.push_back("");
    lines.push_back(FirstPassLine(c, s));
    return lines;
  }
  const DeckKind againstSecond = c.First.Odds.Deals.Deck;
  lines.push_back("B: " + OddsHeading(c.Second->Odds, s) +
                  SideNote(c.Second->Odds, againstSecond, s));
  lines.push_back("");
  std::vector<Row> rows{{"Limit", "A win chance", "B win chance", "B - A", "Standard error", "z",
                         "p-value", "Holm p-value", "Test"}};
  const std::vector<MeasuredChance> first = MeasuredChances(c.First.Odds, againstFirst);
  const std::vector<MeasuredChance> second = MeasuredChances(c.Second->Odds, againstSecond);
  for (std::size_t i = 0; i < c.Limits.size(); ++i) {
    const ChanceDifference& d = c.Limits[i];
    const bool both = first[i].Games > 0 && second[i].Games > 0;
    rows.push_back(Row{std::to_string(i + 1), first[i].Games > 0 ? Percent(d.First, s) : "-",
                       second[i].Games > 0 ? Percent(d.Second, s) : "-",
                       both ? Percent(d.Difference, s) : "-",
                       both ? Percent(d.StandardError, s) : "-", ZText(d, s),
                       PValueText(d.PValue, s), PValueText(d.HolmPValue, s), TestName(d.Test)});
  }
  for (std::string& line : AlignColumns(rows)) lines.push_back(std::move(line));
  lines.push_back("");
  for (std::string& line : Conclusion(c)) lines.push_back(std::move(line));
  lines.push_back(
      "All limits at once (the 14 classes: won under limit 1, first won under 2 to 13, "
      "not won): " +
      ChiSquareText(c.Joint, s));
  lines.push_back(FirstPassLine(c, s));
  return lines;
}

ComparedDocument ComparedSide(const OddsDocument& document) {
  ComparedDocument side{document, std::nullopt};
  const FirstPassHitCounts& hits = document.Tally.Limits[0].FirstPassHits;
  if (document.Tally.DealFiguresKnown) side.FirstPassHits.emplace(hits.begin(), hits.end());
  return side;
}

std::vector<std::string> ComparisonCsv(const OddsComparison& c) {
  std::vector<std::string> lines{
      "limit,a_win_chance,b_win_chance,difference,standard_error,z,p_value,holm_p_value,test"};
  for (std::size_t i = 0; i < c.Limits.size(); ++i) {
    const ChanceDifference& d = c.Limits[i];
    const auto tested = [&d](double value) {
      return d.Test != ChanceTest::None ? std::optional(value) : std::nullopt;
    };
    lines.push_back(CsvRow({CsvCount(static_cast<std::int64_t>(i) + 1), CsvNumber(tested(d.First)),
                            CsvNumber(tested(d.Second)), CsvNumber(tested(d.Difference)),
                            CsvNumber(tested(d.StandardError)), CsvNumber(d.Z), CsvNumber(d.PValue),
                            CsvNumber(d.HolmPValue), TestName(d.Test)}));
  }
  return lines;
}

std::string ComparisonJson(const OddsComparison& c, const std::vector<std::string>& command) {
  Json document;
  AppendOrigin(command, document);
  document["a"] = SideJson(c.First.Odds);
  const auto firstPass = [&c](Json& into) {
    into["first_pass"] = c.FirstPass ? ClassJson(*c.FirstPass) : Json(nullptr);
    if (!c.FirstPass) into["first_pass_left_out"] = c.FirstPassLeftOut;
  };
  if (!c.Second) {
    document["b"] = nullptr;
    firstPass(document);
    return document.dump() + "\n";
  }
  const DeckKind againstFirst = Against(c.Second);
  const std::vector<MeasuredChance> first = MeasuredChances(c.First.Odds, againstFirst);
  const std::vector<MeasuredChance> second =
      MeasuredChances(c.Second->Odds, c.First.Odds.Deals.Deck);
  Json limits = Json::array();
  for (std::size_t i = 0; i < c.Limits.size(); ++i) {
    const ChanceDifference& d = c.Limits[i];
    limits.push_back(Json{{"strikes", i + 1},
                          {"a", ChanceJson(first[i], d.First)},
                          {"b", ChanceJson(second[i], d.Second)},
                          {"difference", d.Difference},
                          {"standard_error", d.StandardError},
                          {"z", Optional(d.Z)},
                          {"p_value", Optional(d.PValue)},
                          {"holm_p_value", Optional(d.HolmPValue)},
                          {"test", TestName(d.Test)},
                          {"differ", d.Differ}});
  }
  document["b"] = SideJson(c.Second->Odds);
  document["family_wise_level"] = kFamilyWiseLevel;
  document["tested_limits"] = LimitsWhere(c, Adjusted).size();
  document["limits"] = limits;
  document["differing_limits"] = LimitsWhere(c, Differs);
  document["joint"] = ClassJson(c.Joint);
  firstPass(document);
  return document.dump() + "\n";
}

}  // namespace vantrel
