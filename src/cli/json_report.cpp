/*
 * Builds the report of a finished run as one JSON object, adding keys in the order they are to
 * appear. The settings, figures and winning deals are made by small helpers, while the figures and
 * buckets themselves come from the shared figure list. Figures appear twice, for the latest run
 * and since the reset; the buckets and the win chance are taken from the totals since the reset.
 */
#include "cli/json_report.h"

#include <nlohmann/json.hpp>

#include "cli/document_origin.h"
#include "cli/figures_json.h"
#include "reports/statistics_reports.h"
#include "reports/win_chance.h"
#include "simulation/rules/game_deal.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;  // keys stay in the order written

Json Settings(const SimOptions& options) {
  const DetailFilters& f = options.Settings.Filters;
  // nlohmann::json takes a braced list of pairs that each begin with a string as an object, so
  // these become keys and values, not nested arrays.
  return Json{
      {"strikes", options.Settings.StrikeLimit},
      {"games", options.Settings.GamesToPlay},
      {"runs", options.Runs},
      {"show",
       Json{{"zero", f.Zerobox}, {"one", f.OneBox}, {"long", f.Longbox}, {"all", f.Allbox}}}};
}

// The deck kind is named only when it is not the program's own shuffle, so that a plain run's
// document stays as it always was.
Json SettingsWithDeck(const SimOptions& options) {
  Json settings = Settings(options);
  // A reader of settings must therefore take a missing deck as Legacy; the document's top-level
  // deck key is written for every kind.
  if (options.Settings.Deck != DeckKind::Legacy)
    settings["deck"] = std::string(DeckKindName(options.Settings.Deck));
  return settings;
}

Json Figures(std::int64_t played, const GameTally& tally) {
  Json figures = Json::object();
  AppendFigures(played, tally, figures);
  return figures;
}

// The listed deals with the strikes and cycles of the games that won them.
Json WinningDeals(const SavedDeals& saved) {
  Json deals = Json::array();
  // Only the first SavedCount slots are read. Slots and Results share an index, so the deal in
  // slot 0 goes with result 0 and is listed as entry 1.
  for (std::int32_t slot = 0; slot < saved.SavedCount; ++slot) {
    const Deck& deal = saved.Slots[slot];
    const Json cards(std::vector<Rank>(deal.begin(), deal.end()));
    const GameResult& result = saved.Results[slot];
    deals.push_back(Json{{"entry", slot + 1},
                         {"strikes", result.Strikes},
                         {"cycles", result.Cycles},
                         {"deal", cards}});
  }
  return deals;
}

}  // namespace

std::string BuildJsonReport(const SimOptions& options, std::uint32_t seed, const SimStats& stats,
                            const RunTotals& totals, const SavedDeals& saved,
                            const std::vector<ListedReplay>& replays) {
  Json report;
  AppendOrigin(options.Command, report);
  report["deck"] = std::string(DeckKindName(options.Settings.Deck));
  report["settings"] = SettingsWithDeck(options);
  report["seed"] = seed;
  report["latest_run"] = Figures(stats.GamesToPlay, stats.ThisRun);
  report["since_reset"] = Figures(stats.TotalPlayed, stats.SinceReset);
  // Both bucket lists sit at the top level of the document, beside the two sets of figures and not
  // inside since_reset.
  AppendBuckets(stats.SinceReset, FigureKind::StrikeBuckets, report);
  AppendBuckets(stats.SinceReset, FigureKind::DealBuckets, report);
  report["winning_deals"] = WinningDeals(saved);
  // Without replays the key is left out altogether, so a reader must not expect an empty list.
  if (!replays.empty()) {
    Json traces = Json::array();
    for (const ListedReplay& replay : replays)
      traces.push_back(Json{{"entry", replay.Entry}, {"lines", replay.Lines}});
    report["replays"] = traces;
  }
  report["time_per_game_ns"] = static_cast<double>(NanosecondsPerGame(stats, totals));
  report["threads"] = options.Play.Threads;
  report["kernel"] = std::string(KernelIsaName(options.Play.Kernel));
  const DeckKind deck = options.Settings.Deck;
  // Wins and games must cover the same span: both count from the reset, so the estimate matches
  // since_reset and can differ from what latest_run alone would give. The deck kind goes in as
  // well, because the estimate is made over distinct deals.
  const WinChance chance =
      EstimateWinChanceOverDistinctDeals(deck, stats.SinceReset.Wins, stats.TotalPlayed);
  // The games and wins are repeated here so that the estimate and its bounds can be read without
  // the figures above; the last two keys tell whether deals repeat and how many are distinct.
  report["win_chance"] = Json{{"games", stats.TotalPlayed},
                              {"wins", stats.SinceReset.Wins},
                              {"estimate", chance.Estimate},
                              {"wilson_95_low", chance.Low},
                              {"wilson_95_high", chance.High},
                              {"deals_repeat", DealsRepeat(deck, stats.TotalPlayed)},
                              {"distinct_deals", DistinctDeals(deck, stats.TotalPlayed)}};
  return report.dump() + "\n";  // one line; `jq .` shows it indented
}

}  // namespace vantrel
