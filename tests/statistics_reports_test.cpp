/*
 * Checks the text of the three statistics reports literally, down to padding, rounding and digit
 * grouping. Most tests share a fixture that holds one small run twice, once as the latest run and
 * once as the figures since the reset. The latest-run report is built from the first copy and the
 * timing totals, the since-reset and distribution reports from the second, so a test has to change
 * the copy its report reads. Each test then compares whole lines, line counts or prefixes.
 */
#include "reports/statistics_reports.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

const NumberSeparators kEnglish{",", "."};

// One run of 1000 games after a reset: 2 wins with 0 and 3 strikes, 998 losses.
struct SmallRun : ::testing::Test {
  SimStats stats;
  RunTotals totals;
  void SetUp() override {
    stats.GamesToPlay = 1000;
    stats.ThisRun.Wins = 2;
    stats.ThisRun.Losses = 998;
    stats.ThisRun.Moral = 17;
    // 25 cycles over 2 wins give the 12.5 of the reports and 9980 over 998 losses give 10.0.
    // Together, 10005 over 1000 games is 10.005, shown as 10.0.
    stats.ThisRun.WinCycles = 25;
    stats.ThisRun.LossCycles = 9980;
    stats.ThisRun.MinStrikes = 0;
    stats.ThisRun.MaxStrikes = 3;
    // Has to agree with the distribution below: 1 win at 0 and 1 win at 3 sum to 3, and 3 over 2
    // wins is the average of 1.5.
    stats.ThisRun.StrikeSum = 3;
    stats.ThisRun.Distribution[0] = 1;
    stats.ThisRun.Distribution[3] = 1;
    totals.ElapsedTicks = 2500000;  // 2.5 ms over 1000 games: 2.5 us a game
    totals.TickFrequency = 1000000000;
    stats.TotalPlayed = 1000;
    // Copied last, once the run is complete. Changes a test makes to ThisRun afterwards do not
    // reach SinceReset.
    stats.SinceReset = stats.ThisRun;
  }
};

// The 2.5 microseconds a game come out as 3, so a half is rounded up here.
TEST_F(SmallRun, LatestRunReport) {
  EXPECT_EQ(
      BuildRunReport(stats, totals, kEnglish),
      (ReportLines{"This run", "     Games played: 1,000", "     Games won: 2 (0.2%)",
                   "     Games lost: 998 (99.8%)", "     Losses with < 10 cards left: 17",
                   "     Avg. game length:  10.0 cycles", "     Avg. win game length:  12.5 cycles",
                   "     Avg. loss game length:  10.0 cycles", "     Min strikes to win: 0",
                   "     Avg strikes to win:   1.5", "     Max strikes to win: 3",
                   "     Time per game     3 microseconds"}));
}

// The won and lost lines carry two spaces before the percentage, where the latest-run report has
// one, and there is no timing line.
TEST_F(SmallRun, SinceResetReport) {
  EXPECT_EQ(BuildSinceResetReport(stats, kEnglish),
            (ReportLines{"Since last reset", "     Total Games played: 1,000",
                         "     Total Games won: 2  (0.2%)", "     Total Games lost: 998  (99.8%)",
                         "     Total Moral Wins: 17", "     Avg. game length:  10.0 cycles",
                         "     Avg. win game length:  12.5 cycles",
                         "     Avg. loss game length:  10.0 cycles", "     Min strikes to win: 0",
                         "     Avg strikes to win:   1.5", "     Max strikes to win: 3"}));
}

TEST_F(SmallRun, DistributionHasALineForEveryCountUpToTheMost) {
  EXPECT_EQ(BuildDistributionReport(stats, kEnglish),
            (ReportLines{"Distribution of strike counts for 2 winning games", "#  0: 1", "#  1: 0",
                         "#  2: 0", "#  3: 1"}));
}

TEST_F(SmallRun, RunWithoutWinsDropsTheWinLines) {
  stats.ThisRun.Wins = 0;
  stats.ThisRun.Losses = 1000;
  const ReportLines lines = BuildRunReport(stats, totals, kEnglish);
  // The full report has 12 lines; the win length and the three strike lines go, which leaves 8.
  // The assertion also guards the indexing below.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6].substr(0, 28), "     Avg. loss game length: ");
  EXPECT_EQ(lines[7].substr(0, 18), "     Time per game");
}

TEST_F(SmallRun, RunWithoutLossesDropsTheLossLength) {
  stats.ThisRun.Wins = 1000;
  stats.ThisRun.Losses = 0;
  for (const std::string& line : BuildRunReport(stats, totals, kEnglish))
    EXPECT_EQ(line.find("loss game length"), std::string::npos);
}

// Losses stay at 998 here, yet all the length lines go too, unlike in the latest-run report, which
// keeps its loss length.
TEST_F(SmallRun, SinceResetWithoutWinsEndsAfterTheMoralWins) {
  stats.SinceReset.Wins = 0;
  stats.SinceReset.MaxStrikes = 0;
  stats.SinceReset.Distribution = {};
  const ReportLines lines = BuildSinceResetReport(stats, kEnglish);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], "     Total Moral Wins: 17");
  // With a maximum of 0 the distribution still has its line for count 0.
  EXPECT_EQ(BuildDistributionReport(stats, kEnglish),
            (ReportLines{"Distribution of strike counts for 0 winning games", "#  0: 0"}));
}

TEST_F(SmallRun, LargeStrikeCountsAreGroupedOnlySinceReset) {
  stats.SinceReset.MinStrikes = 1200;
  stats.SinceReset.MaxStrikes = 1500;  // not reachable in play, but the rendering differs by report
  stats.ThisRun.MinStrikes = 1200;
  stats.ThisRun.MaxStrikes = 1500;
  EXPECT_EQ(BuildRunReport(stats, totals, kEnglish)[8], "     Min strikes to win: 1200");
  EXPECT_EQ(BuildSinceResetReport(stats, kEnglish)[8], "     Min strikes to win: 1,200");
}

TEST_F(SmallRun, ReportsFollowTheSeparatorsPassedIn) {
  // Both fields are set because the latest-run report shows GamesToPlay and the other shows
  // TotalPlayed. Two wins in a million are 0.0002%, hence the 0,0% below.
  stats.GamesToPlay = stats.TotalPlayed = 1000000;
  const NumberSeparators german{".", ","};
  EXPECT_EQ(BuildRunReport(stats, totals, german)[1], "     Games played: 1.000.000");
  EXPECT_EQ(BuildRunReport(stats, totals, german)[2], "     Games won: 2 (0,0%)");
  EXPECT_EQ(BuildSinceResetReport(stats, german)[6], "     Avg. win game length:  12,5 cycles");
}

TEST(DistributionReport, CountsAbove100HaveTheirOwnLines) {
  SimStats stats;
  stats.SinceReset.Wins = 3;
  stats.SinceReset.MaxStrikes = 120;
  stats.SinceReset.Distribution[120] = 3;
  const ReportLines lines = BuildDistributionReport(stats, NumberSeparators{});
  // One heading and the counts 0 to 120 make 122 lines, so count n stands at index n + 1.
  ASSERT_EQ(lines.size(), 122u);
  EXPECT_EQ(lines[6], "#  5: 0");
  EXPECT_EQ(lines.back(), "#120: 3");
}

}  // namespace
}  // namespace vantrel
