// vantrel-sim's own output: the repeated-deals line, the progress line and the JSON document.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/document_origin.h"
#include "cli/json_report.h"
#include "cli/progress_line.h"
#include "cli/repeated_deals.h"
#include "reports/win_chance.h"
#include "simulation/rules/game_deal.h"

namespace vantrel {
namespace {

// The limit itself is still fine: 2^30 games play each deal once, and the first game after them
// brings the warning.
TEST(RepeatedDeals, OneLinePointingToTheExactAnswerOncePastTheCycle) {
  EXPECT_FALSE(RepeatedDealsWarning(DeckKind::Legacy, std::int64_t{1} << 30));
  const std::optional<std::string> line =
      RepeatedDealsWarning(DeckKind::Legacy, (std::int64_t{1} << 30) + 1);
  ASSERT_TRUE(line);
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(line->rfind("vantrel-sim: the deals repeat after 1073741824 games", 0), 0u);
  EXPECT_NE(line->find("vantrel-sim odds --exhaustive"), std::string::npos);
  EXPECT_EQ(line->find('\n'), std::string::npos);
}

TEST(ProgressLine, TextShowsGamesRateAndTimeLeft) {
  // The default separators are the English ones, a comma between thousands and a decimal point.
  const NumberSeparators english;
  // 5,000,000 games in 1 second leave 15,000,000 at the same rate, which take 3 seconds.
  EXPECT_EQ(FormatProgress(5000000, 20000000, 1.0, 1, 1, english),
            "5,000,000/20,000,000 games, 5.0 M games/s, 0:03 left");
  // The time left covers the runs still to come: 199,000,000 games of run 2 and 200,000,000 of run
  // 3 at 500,000 a second make 798 seconds, or 13:18.
  EXPECT_EQ(FormatProgress(1000000, 200000000, 2.0, 2, 3, english),
            "run 2/3: 1,000,000/200,000,000 games, 0.5 M games/s, 13:18 left");  // both runs left
  // With no time elapsed there is no rate to divide by, so both the rate and the time left are
  // dropped.
  EXPECT_EQ(FormatProgress(0, 10, 0.0, 1, 1, english), "0/10 games");
}

TEST(ProgressLine, NumbersUseTheLocalesSeparators) {
  const NumberSeparators german{".", ","};
  EXPECT_EQ(FormatProgress(1234567, 4294967296, 0.5, 1, 1, german),
            "1.234.567/4.294.967.296 games, 2,5 M games/s, 28:59 left");
  const NumberSeparators french{"\u202f", ","};  // a narrow no-break space, three bytes
  // The time left is rounded up and uses the unrounded rate: 87,655 games at 12,345 a second take
  // 7.1 seconds, shown as 0:08, even though the rate itself shows as 0,0.
  EXPECT_EQ(FormatProgress(12345, 100000, 1.0, 1, 1, french),
            "12\u202f345/100\u202f000 games, 0,0 M games/s, 0:08 left");
}

TEST(ProgressLine, CutToTheTerminalWidthLeavingTheLastColumnFree) {
  const std::string text = "5000000/20000000 games, 5.0 M games/s, 0:03 left";  // 48 columns
  EXPECT_EQ(FitToWidth(text, 30), "5000000/20000000 games, 5.0 M");
  // A text exactly as wide as the terminal still loses one character, since at most width - 1
  // columns are used; at width 1 nothing is left.
  EXPECT_EQ(FitToWidth(text, 48), text.substr(0, 47));
  EXPECT_EQ(FitToWidth(text, 49), text);
  EXPECT_EQ(FitToWidth(text, 1), "");
  EXPECT_EQ(FitToWidth(text, 0), text);  // width unknown
}

// Time is passed in as arguments, so the test sets the clock itself and needs no sleep. The output
// goes to a memory stream, where each redraw can be looked up afterwards.
TEST(ProgressLine, WaitsASecondThenRedrawsAtMostTenTimesASecond) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  ProgressLine line;
  line.Out = out;
  const ProgressClock::time_point t0{};
  line.Started = t0;
  using std::chrono::milliseconds;
  UpdateProgress(line, 10, 100, 0.9, t0 + milliseconds(900));    // too early
  UpdateProgress(line, 20, 100, 1.0, t0 + milliseconds(1000));   // drawn
  UpdateProgress(line, 30, 100, 1.05, t0 + milliseconds(1050));  // within 100 ms: skipped
  UpdateProgress(line, 40, 100, 1.1, t0 + milliseconds(1100));   // drawn
  ClearProgress(line);
  // open_memstream settles text and size only on a flush or close, so the stream is closed before
  // they are read. The buffer then belongs to the caller, hence the free below.
  std::fclose(out);
  const std::string written(text, size);
  std::free(text);
  EXPECT_EQ(written.find("10/100"), std::string::npos);
  // Each redraw starts with a carriage return, which writes over the line before it.
  EXPECT_NE(written.find("\r20/100 games"), std::string::npos);
  EXPECT_EQ(written.find("30/100"), std::string::npos);
  EXPECT_NE(written.find("\r40/100 games"), std::string::npos);
  EXPECT_EQ(written.substr(written.size() - 4), "\r\033[K");  // wiped at the end
}

// Plays a real run and compares the document with the stats and saved deals that the run filled,
// so most figures need no fixed expected value.
TEST(JsonReport, HoldsTheFiguresInAStableOrder) {
  SimOptions options;
  options.Settings = RunSettings{3, 20000, DetailFilters{false, false, false, true}};
  // RunSimulation is not given options.Play: the thread count and kernel are set here only to be
  // found again in the document.
  options.Play.Threads = 4;
  options.Play.Kernel = KernelIsa::Portable;
  options.Command = {"vantrel-sim", "--games", "20000", "--show", "all", "--json"};
  SimStats stats;
  SavedDeals saved;
  RandomSource source{12345};
  RunTotals totals = RunSimulation(options.Settings, stats, saved, source, RunObserver{});
  // Replaces the measured time with a fixed one, so that the time per game can be checked exactly.
  totals.ElapsedTicks = 2000000;  // 2 ms for 20,000 games: 100 ns each
  totals.TickFrequency = 1000000000;
  const std::vector<ListedReplay> replays{{1, {"Replaying game #1", "line"}}};
  // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them
  // and hide a change of order.
  const auto json =
      nlohmann::ordered_json::parse(BuildJsonReport(options, 12345, stats, totals, saved, replays));

  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "version", "command", "deck", "settings", "seed", "latest_run", "since_reset",
                      "distribution", "first_pass_hits", "winning_deals", "replays",
                      "time_per_game_ns", "threads", "kernel", "win_chance"}));
  EXPECT_EQ(json["version"], ProgramVersion());
  EXPECT_EQ(json["command"], options.Command);
  EXPECT_EQ(json["deck"], "legacy");
  EXPECT_EQ(json["settings"]["strikes"], 3);
  EXPECT_EQ(json["settings"]["show"]["all"], true);
  EXPECT_EQ(json["seed"], 12345);
  EXPECT_EQ(json["latest_run"]["games_won"], stats.ThisRun.Wins);
  EXPECT_EQ(json["latest_run"]["losses_under_10_cards_left"], stats.ThisRun.Moral);
  EXPECT_EQ(json["latest_run"]["win_strikes"], stats.ThisRun.StrikeSum);
  EXPECT_EQ(json["since_reset"]["max_strikes_to_win"], stats.SinceReset.MaxStrikes);
  // One entry for each number of strikes from 0 up to the highest that won, hence the + 1.
  ASSERT_EQ(json["distribution"].size(), static_cast<std::size_t>(stats.SinceReset.MaxStrikes + 1));
  EXPECT_EQ(json["distribution"][2]["wins"], stats.SinceReset.Distribution[2]);
  EXPECT_EQ(json["first_pass_hits"].get<std::vector<std::int64_t>>(),
            std::vector<std::int64_t>(stats.SinceReset.FirstPassHits.begin(),
                                      stats.SinceReset.FirstPassHits.end()));
  EXPECT_EQ(json["first_pass_hits"].size(), 53U);
  ASSERT_EQ(json["winning_deals"].size(), 100u);
  const auto& first = json["winning_deals"][0];
  EXPECT_EQ(first["deal"].get<std::vector<int>>(),
            std::vector<int>(saved.Slots[0].begin(), saved.Slots[0].end()));
  // Plays the first saved deal again under the run's limit of 3, so its strikes and cycles are
  // checked against the rules.
  Deck deal = saved.Slots[0];
  const GameResult result = PlayGame(deal, 3);
  EXPECT_EQ(first["strikes"], result.Strikes);
  EXPECT_EQ(first["cycles"], result.Cycles);
  EXPECT_EQ(json["replays"][0]["lines"][1], "line");
  EXPECT_DOUBLE_EQ(json["time_per_game_ns"].get<double>(), 100.0);
  EXPECT_EQ(json["threads"], 4);
  EXPECT_EQ(json["kernel"], "portable");
  EXPECT_DOUBLE_EQ(json["win_chance"]["estimate"].get<double>(),
                   static_cast<double>(stats.SinceReset.Wins) / 20000);
}

// One lost game, with the stats filled in by hand. The strike extremes must be null, as a 0 would
// read like a win without strikes.
TEST(JsonReport, NoWinMeansNoStrikeExtremes) {
  SimOptions options;
  SimStats stats;
  stats.GamesToPlay = stats.TotalPlayed = stats.ThisRun.Losses = stats.SinceReset.Losses = 1;
  const auto json =
      nlohmann::json::parse(BuildJsonReport(options, 0, stats, RunTotals{}, SavedDeals{}, {}));
  EXPECT_TRUE(json["latest_run"]["min_strikes_to_win"].is_null());
  EXPECT_TRUE(json["since_reset"]["max_strikes_to_win"].is_null());
  EXPECT_TRUE(json["distribution"].empty());
  // Without replays the key is left out altogether, not written as an empty list.
  EXPECT_FALSE(json.contains("replays"));
  EXPECT_EQ(json["win_chance"]["estimate"], 0.0);
  EXPECT_EQ(json["win_chance"]["deals_repeat"], false);
  EXPECT_EQ(json["win_chance"]["distinct_deals"], 1);
}

// Two cycles of the deals give twice every figure of one: the document says the deals repeat
// and keeps the interval of one cycle.
TEST(JsonReport, MarksRepeatedDealsAndKeepsTheirInterval) {
  constexpr std::int64_t cycle = std::int64_t{1} << 30;
  SimOptions options;
  SimStats stats;
  stats.GamesToPlay = stats.TotalPlayed = 2 * cycle;
  stats.ThisRun.Wins = stats.SinceReset.Wins = 2 * 33000000;
  // The losses are the remaining games, so wins and losses still add up to the games played.
  stats.ThisRun.Losses = stats.SinceReset.Losses = stats.TotalPlayed - stats.SinceReset.Wins;
  const auto json = nlohmann::ordered_json::parse(
      BuildJsonReport(options, 0, stats, RunTotals{}, SavedDeals{}, {}));
  const auto& chance = json["win_chance"];
  std::vector<std::string> keys;
  for (const auto& item : chance.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"games", "wins", "estimate", "wilson_95_low",
                                            "wilson_95_high", "deals_repeat", "distinct_deals"}));
  // The games are counted in full, and only distinct_deals is held to one cycle.
  EXPECT_EQ(chance["games"], 2 * cycle);
  EXPECT_EQ(chance["deals_repeat"], true);
  EXPECT_EQ(chance["distinct_deals"], cycle);
  // The expected interval comes from one cycle's wins and games. Taking 66,000,000 wins in 2^31
  // games would give the same estimate but a narrower interval, though the second cycle adds no
  // new deals.
  const WinChance once = EstimateWinChance(33000000, cycle);
  EXPECT_DOUBLE_EQ(chance["wilson_95_low"].get<double>(), once.Low);
  EXPECT_DOUBLE_EQ(chance["wilson_95_high"].get<double>(), once.High);
}

}  // namespace
}  // namespace vantrel
