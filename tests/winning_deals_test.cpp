#include "simulation/list/winning_deals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collected_lines.h"

namespace vantrel {
namespace {

GameResult WinWith(std::int64_t strikes) { return GameResult{true, 0, strikes, 7}; }

TEST(WinningDeals, HeaderNumberFillsCharactersTwoToFour) {
  EXPECT_EQ(ListEntryHeader(7, 1, 12), "#  7 - Deck for win with 1 strikes, 12 cycles:");
  EXPECT_EQ(ListEntryHeader(42, 0, 3), "# 42 - Deck for win with 0 strikes, 3 cycles:");
  EXPECT_EQ(ListEntryHeader(100, 576, 600), "#100 - Deck for win with 576 strikes, 600 cycles:");
}

TEST(WinningDeals, DealLineListsTheRanksInDealingOrder) {
  const std::string line = DealLine(OrderedDeck());
  EXPECT_EQ(line.substr(0, 38), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,");
  EXPECT_EQ(line.substr(line.size() - 8), ", 12, 13");
}

TEST(WinningDeals, SelectionFollowsTheCheckBoxes) {
  struct Case {
    DetailFilters filters;
    std::int64_t strikes;
    bool selected;
  };
  const DetailFilters zero{true, false, false, false}, one{false, true, false, false},
      longWins{false, false, true, false}, all{false, false, false, true},
      none{false, false, false, false};
  const Case cases[] = {
      {zero, 0, true}, {zero, 1, false},      {one, 1, true},       {one, 0, false},
      {one, 2, false}, {longWins, 49, false}, {longWins, 50, true}, {longWins, 576, true},
      {all, 23, true}, {none, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectForList(WinWith(c.strikes), c.filters), c.selected) << c.strikes;
}

TEST(WinningDeals, RestartWritesTheHeadingAndKeepsOldSlots) {
  SavedDeals saved;
  saved.SavedCount = 5;
  saved.Slots[0] = OrderedDeck();
  CollectedLines list;
  list.Lines = {"stale"};
  RestartList(saved, list.Sink());
  EXPECT_EQ(saved.SavedCount, 0);
  EXPECT_EQ(list.Lines, (std::vector<std::string>{kListHeading, kListHint}));
  EXPECT_EQ(saved.Slots[0], OrderedDeck());
}

TEST(WinningDeals, SelectedWinsAreSavedAndListedOnceUntilTheTableIsFull) {
  SavedDeals saved;
  CollectedLines list;
  const ListSink sink = list.Sink();
  RestartList(saved, sink);
  const DetailFilters allAndZero{true, false, false, true};
  Deck deal = OrderedDeck();
  for (int game = 0; game < 130; ++game) {
    deal[0] = game;  // tell the deals apart
    OfferWonDeal(saved, deal, WinWith(0), allAndZero, sink);
  }
  EXPECT_EQ(saved.SavedCount, 100);
  ASSERT_EQ(list.Lines.size(), 2u + 3 * 100);
  EXPECT_EQ(list.Lines[2], "    ");
  EXPECT_EQ(list.Lines[3], "#  1 - Deck for win with 0 strikes, 7 cycles:");
  EXPECT_EQ(list.Lines[4], DealLine(saved.Slots[0]));
  EXPECT_EQ(list.Lines[3 * 99 + 3].substr(0, 4), "#100");
  EXPECT_EQ(saved.Slots[99][0], 99);  // slot k holds the k-th saved deal
  FinishList(sink);
  EXPECT_EQ(list.ScrolledToTop, 1);
}

TEST(WinningDeals, UnselectedWinsLeaveTheTableAlone) {
  SavedDeals saved;
  CollectedLines list;
  RestartList(saved, list.Sink());
  OfferWonDeal(saved, OrderedDeck(), WinWith(3), DetailFilters{}, list.Sink());
  EXPECT_EQ(saved.SavedCount, 0);
  EXPECT_EQ(list.Lines.size(), 2u);
}

}  // namespace
}  // namespace vantrel
