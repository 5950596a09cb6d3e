/*
 * Checks the way from a line of the winning-games list to the replay of its deal. FindListedGame
 * turns a caret line into a game number or a conversion error, and ReplayDeal takes such a number,
 * checks it against the stats and the saved deals, and writes a trace to a sink. The fixture sets
 * up stats and slots by hand for the replay tests, and the last test joins both steps over the
 * list of a real run.
 */
#include "replay/replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collected_lines.h"
#include "replay/text_to_integer.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {
namespace {

// Display lines of a list with two entries, the deal lines wrapped over three display lines.
const std::vector<std::string> kDisplay = {
    "Winning games with selected strike counts",      // 0
    "Click a game deck to replay it below",           // 1
    "    ",                                           // 2
    "#  1 - Deck for win with 0 strikes, 5 cycles:",  // 3
    "4, 1, 7, 12, 9, 3, 2, 11, 13, 6, 10, 5, 8, 4,",  // 4
    "1, 7, 12, 9, 3, 2, 11, 13, 6, 10, 5, 8, 4, 1,",  // 5
    "7, 12, 9, 3, 2, 11, 13, 6",                      // 6
    "    ",                                           // 7
    "# 12 - Deck for win with 1 strikes, 9 cycles:",  // 8
    "4, 1, 7, 12, 9, 3, 2, 11, 13, 6, 10, 5, 8, 4,",  // 9
    "1, 7, 12, 9, 3, 2, 11, 13, 6, 10, 5, 8, 4, 1,",  // 10
    "7, 12, 9, 3, 2, 11, 13, 6",                      // 11
};

TEST(FindListedGame, FindsTheHeaderAtOrUpToFourLinesAbove) {
  struct Case {
    int caret;
    std::optional<std::int32_t> game;
  };
  // Caret 7 is four lines below the header at 3, the furthest a search reaches. Caret 12 is also
  // four below a header, the one at 8, but it lies past the last line, 11, and must find nothing.
  const Case cases[] = {
      {3, 1},
      {4, 1},
      {6, 1},
      {7, 1},  // header, deal lines, the separator below
      {8, 12},
      {11, 12},            // the last display line of the last deal
      {12, std::nullopt},  // past the end reads as an empty line
      {0, std::nullopt},
      {1, std::nullopt},
      {2, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto found = FindListedGame(kDisplay, c.caret);
    if (!c.game) {
      EXPECT_FALSE(found.has_value()) << c.caret;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.caret;
    EXPECT_EQ(found->Number, c.game) << c.caret;
  }
}

TEST(FindListedGame, SearchEndsFourLinesUpWithoutLookingFurther) {
  std::vector<std::string> lines = {"#  3 - header", "a", "b", "c", "d", "e"};
  EXPECT_EQ(FindListedGame(lines, 4)->Number, 3);      // header exactly four lines up
  EXPECT_FALSE(FindListedGame(lines, 5).has_value());  // five lines up: not found
}

TEST(FindListedGame, AnEditedNumberIsAConversionError) {
  // The number is read from up to three characters after '#': "#ab - Deck" gives 'ab ' with its
  // space, a lone "#" gives an empty text. Such a line still counts as a header, so the result is
  // present but carries an Error in place of a Number.
  const std::vector<std::string> lines = {"#ab - Deck", "#", "# 7x"};
  const auto edited = FindListedGame(lines, 0);
  ASSERT_TRUE(edited.has_value());
  EXPECT_FALSE(edited->Number.has_value());
  EXPECT_EQ(edited->Error, "'ab ' is not a valid integer value");
  EXPECT_EQ(FindListedGame(lines, 1)->Error, "'' is not a valid integer value");
  EXPECT_EQ(FindListedGame(lines, 2)->Error, "' 7x' is not a valid integer value");
}

struct ReplayFixture : ::testing::Test {
  SimStats stats;
  SavedDeals saved;
  CollectedLines trace;
  void SetUp() override {
    stats.ThisRun.Wins = 1;
    stats.StrikeLimit = 3;
    saved.SavedCount = 7;
    // All the slots get a deck, not just the first seven, so a refused number above 7 is refused
    // because of SavedCount and not because its slot is empty.
    for (Deck& slot : saved.Slots) slot = OrderedDeck();
  }
};

using ReplayDealTest = ReplayFixture;

TEST_F(ReplayDealTest, TracesEveryTurnedCardAndEndsOnTheLastHit) {
  ASSERT_EQ(ReplayDeal(7, stats, saved, trace.Sink()), ReplayOutcome::Replayed);
  // Two heading lines, then one line a card, as the ordered deck hits on every call. Index 14 is
  // the 13th card, which leaves 52 - 13 = 39.
  ASSERT_EQ(trace.Lines.size(), 2u + 52);
  EXPECT_EQ(trace.Lines[0], "Replaying game #7");
  EXPECT_EQ(trace.Lines[1], "Turned card vs. Player guess");
  EXPECT_EQ(trace.Lines[2], "1 vs. 1 Matched, deleted, 51 left");
  EXPECT_EQ(trace.Lines[14], "13 vs. 13 Matched, deleted, 39 left");
  EXPECT_EQ(trace.Lines.back(), "13 vs. 13 Matched, deleted, 0 left");
  EXPECT_EQ(trace.ScrolledToTop, 1);
}

TEST_F(ReplayDealTest, NewPassesAreAnnouncedFromCycleTwo) {
  // The ordered deck with its first two cards swapped: 2 and 1 miss, everything else hits, so
  // pass 1 leaves 2, 1 called from the Ace. They miss in pairs (1,2) (3,4) ... until the pass
  // called 13, 1 takes the 1, and the 2 meets its 2 in pass 9. Limit 13 lets it get there.
  stats.StrikeLimit = 13;
  // Game k lives in slot k - 1, here game 1 in slot 0.
  Deck& deal = saved.Slots[0];
  std::swap(deal[0], deal[1]);
  ASSERT_EQ(ReplayDeal(1, stats, saved, trace.Sink()), ReplayOutcome::Replayed);
  const std::vector<std::string>& l = trace.Lines;
  // 2 headings and 52 cards fill indexes 0 to 53. Passes 2 to 8 take three lines each, the
  // announcement and two cards, up to index 74; pass 9 adds its announcement and the last card: 2
  // + 52 + 21 + 2 = 77.
  ASSERT_EQ(l.size(), 77u);
  EXPECT_EQ(l[2], "2 vs. 1");
  EXPECT_EQ(l[3], "1 vs. 2");
  EXPECT_EQ(l[4], "3 vs. 3 Matched, deleted, 51 left");
  EXPECT_EQ(l[53], "13 vs. 13 Matched, deleted, 2 left");
  EXPECT_EQ(l[54], "Start cycle #2");
  EXPECT_EQ(l[55], "2 vs. 1");
  EXPECT_EQ(l[56], "1 vs. 2");
  EXPECT_EQ(l[57], "Start cycle #3");
  EXPECT_EQ(l[73], "2 vs. 13");
  EXPECT_EQ(l[74], "1 vs. 1 Matched, deleted, 1 left");
  EXPECT_EQ(l[75], "Start cycle #9");
  EXPECT_EQ(l[76], "2 vs. 2 Matched, deleted, 0 left");
}

TEST_F(ReplayDealTest, RefusesAfterAResetAndOutsideTheCurrentRun) {
  // With SavedCount at 7, these are the numbers just outside 1 to 7, the last of the 100 slots,
  // one past it, and a negative one.
  for (std::int32_t k : {0, 8, 100, 101, -1}) {
    EXPECT_FALSE(CanReplay(stats, saved, k)) << k;
    EXPECT_EQ(ReplayDeal(k, stats, saved, trace.Sink()), ReplayOutcome::Skipped) << k;
  }
  EXPECT_TRUE(CanReplay(stats, saved, 1));
  EXPECT_TRUE(CanReplay(stats, saved, 7));
  // SavedCount is still 7 here, so the refusal of game 1 comes from the win count alone.
  // ResetStats leaves the same zero behind.
  stats.ThisRun.Wins = 0;
  EXPECT_FALSE(ListIsReplayable(stats));
  EXPECT_FALSE(CanReplay(stats, saved, 1));
  EXPECT_EQ(ReplayDeal(1, stats, saved, trace.Sink()), ReplayOutcome::Skipped);
  EXPECT_TRUE(trace.Lines.empty());
}

TEST_F(ReplayDealTest, ADealThatDoesNotWinIsReportedWithItsTraceKept) {
  Deck& deal = saved.Slots[2];
  // Each card is one ahead of the call: index 0 holds 2 when the Ace is called, index 12 holds 13
  // % 13 + 1 = 1 when 13 is called. As 52 is a multiple of 13, every pass starts from the Ace
  // again and misses in the same way.
  for (int i = 0; i < kDeckSize; ++i) deal[i] = (i + 1) % 13 + 1;  // no hit, ever
  EXPECT_EQ(ReplayDeal(3, stats, saved, trace.Sink()), ReplayOutcome::NotAWin);
  // No cut-off at a multiple of 13 here: three full passes of 52 misses under limit 3.
  EXPECT_EQ(trace.Lines.size(), 2u + 3 * 52 + 3);
  EXPECT_EQ(trace.Lines.back(), "Start cycle #4");
}

TEST(ReplayOfARun, EveryListedDealReplaysToAnEmptyStockInItsCycles) {
  for (std::int32_t limit : {2, 3, 13}) {
    SimStats stats;
    SavedDeals saved;
    RandomSource source{99};
    std::vector<std::string> list;
    RunObserver observer;
    observer.List.ListLineAdded = [&list](std::string_view l) { list.emplace_back(l); };
    RunSimulation(RunSettings{limit, 20000, DetailFilters{false, false, false, true}}, stats, saved,
                  source, observer);
    ASSERT_GT(saved.SavedCount, 0);
    for (std::int32_t k = 1; k <= saved.SavedCount; ++k) {
      // The list opens with two lines, then has three for each game: separator, header, deal. The
      // header of game 1 is at index 3, that of game 2 at index 6.
      const auto found = FindListedGame(list, 2 + 3 * (k - 1) + 1);
      ASSERT_TRUE(found && found->Number) << k;
      ASSERT_EQ(*found->Number, k);
      CollectedLines trace;
      ASSERT_EQ(ReplayDeal(k, stats, saved, trace.Sink()), ReplayOutcome::Replayed) << k;
      // The header's cycle count is the passes the trace goes through.
      const std::string& header = list[2 + 3 * (k - 1) + 1];
      // "strikes, " is 9 characters long, so the substring starts at the cycle count, and stoi
      // stops at the space after it.
      const auto cycles = std::stoi(header.substr(header.find("strikes, ") + 9));
      const auto starts = std::count_if(trace.Lines.begin(), trace.Lines.end(),
                                        [](auto& l) { return l.rfind("Start cycle #", 0) == 0; });
      // The first pass is not announced, hence the one added.
      EXPECT_EQ(starts + 1, cycles) << "limit " << limit << " game " << k;
    }
  }
}

}  // namespace
}  // namespace vantrel
