#include "cli/odds_comparison.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/document_origin.h"
#include "cli/odds_table.h"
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

// "the limit 4", "the limits 4 and 7", "the limits 1, 4 and 7".
std::string LimitList(const std::vector<int>& limits) {
  std::string text = limits.size() == 1 ? "the limit " : "the limits ";
  for (std::size_t i = 0; i < limits.size(); ++i) {
    if (i > 0) text += i + 1 == limits.size() ? " and " : ", ";
    text += std::to_string(limits[i]);
  }
  return text;
}

std::vector<int> DifferingLimits(const OddsComparison& c) {
  std::vector<int> limits;
  for (std::size_t i = 0; i < c.Limits.size(); ++i)
    if (c.Limits[i].Differ) limits.push_back(static_cast<int>(i) + 1);
  return limits;
}

int TestedLimits(const OddsComparison& c) {
  int tested = 0;
  for (const ChanceDifference& d : c.Limits) tested += d.PValue ? 1 : 0;
  return tested;
}

std::string Conclusion(const OddsComparison& c) {
  const std::vector<int> differing = DifferingLimits(c);
  std::string level = FormatFixed(kFamilyWiseLevel * 100, 0, 0, NumberSeparators{});
  std::string text = "At the " + level + " % family-wise level (Holm over " +
                     std::to_string(TestedLimits(c)) + " limits), A and B differ ";
  return text + (differing.empty() ? "at no limit." : "at " + LimitList(differing) + ".");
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

}  // namespace

std::vector<MeasuredChance> MeasuredChances(const OddsDocument& document) {
  std::vector<MeasuredChance> chances;
  for (const GameTally& t : document.Tally.Limits) {
    const std::int64_t games = t.Wins + t.Losses;
    const bool exact = document.Deals.Exhaustive;
    chances.push_back(
        MeasuredChance{.Wins = t.Wins,
                       .Games = games,
                       .Independent = exact ? games : DistinctDeals(document.Deals.Deck, games),
                       .Exact = exact});
  }
  return chances;
}

OddsComparison CompareOddsDocuments(const OddsDocument& first, const OddsDocument& second) {
  return OddsComparison{first, second,
                        CompareFamily(MeasuredChances(first), MeasuredChances(second))};
}

std::vector<std::string> BuildComparisonTable(const OddsComparison& c, const NumberSeparators& s) {
  std::vector<Row> rows{{"Limit", "A win chance", "B win chance", "B - A", "Standard error", "z",
                         "p-value", "Holm p-value"}};
  const std::vector<MeasuredChance> first = MeasuredChances(c.First);
  const std::vector<MeasuredChance> second = MeasuredChances(c.Second);
  for (std::size_t i = 0; i < c.Limits.size(); ++i) {
    const ChanceDifference& d = c.Limits[i];
    const bool both = first[i].Games > 0 && second[i].Games > 0;
    rows.push_back(Row{std::to_string(i + 1), first[i].Games > 0 ? Percent(d.First, s) : "-",
                       second[i].Games > 0 ? Percent(d.Second, s) : "-",
                       both ? Percent(d.Difference, s) : "-",
                       both ? Percent(d.StandardError, s) : "-", ZText(d, s),
                       PValueText(d.PValue, s), PValueText(d.HolmPValue, s)});
  }
  std::vector<std::string> lines{
      "A: " + OddsHeading(c.First, s) + (c.First.Deals.Exhaustive ? " (exact)" : ""),
      "B: " + OddsHeading(c.Second, s) + (c.Second.Deals.Exhaustive ? " (exact)" : ""), ""};
  for (std::string& line : AlignColumns(rows)) lines.push_back(std::move(line));
  lines.push_back("");
  lines.push_back(Conclusion(c));
  return lines;
}

std::string ComparisonJson(const OddsComparison& c, const std::vector<std::string>& command) {
  const std::vector<MeasuredChance> first = MeasuredChances(c.First);
  const std::vector<MeasuredChance> second = MeasuredChances(c.Second);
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
                          {"differ", d.Differ}});
  }
  Json document;
  AppendOrigin(command, document);
  document["a"] = SideJson(c.First);
  document["b"] = SideJson(c.Second);
  document["family_wise_level"] = kFamilyWiseLevel;
  document["tested_limits"] = TestedLimits(c);
  document["limits"] = limits;
  document["differing_limits"] = DifferingLimits(c);
  return document.dump() + "\n";
}

}  // namespace vantrel
