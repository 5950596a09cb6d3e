#include "simulation/rules/game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {
namespace {

// A stock whose cards never meet their call in the first pass: each card is one rank above.
Deck NoHitInFirstPass() {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = (i + 1) % 13 + 1;
  return deck;
}

PassState Stock(std::initializer_list<Rank> cards, Rank call) {
  PassState state;
  int i = 0;
  for (Rank card : cards) state.Cards[i++] = card;
  state.CardsLeft = i;
  state.Call = call;
  return state;
}

TEST(PlayGame, OrderedDeckIsWonInItsFirstPass) {
  // Every card meets its call, so the top Ace hits, the call moves to 2 and the same position
  // now holds the former second card; the last hit at pos = n ends the pass without a shift.
  Deck deck = OrderedDeck();
  const GameResult result = PlayGame(deck, 3);
  EXPECT_TRUE(result.Won);
  EXPECT_EQ(result.CardsLeft, 0);
  EXPECT_EQ(result.Strikes, 0);
  EXPECT_EQ(result.Cycles, 1);
}

TEST(PlayGame, FirstPassWithoutAHitLosesUnderEveryLimit) {
  for (std::int32_t limit : {1, 2, 3, 13, 100}) {
    Deck deck = NoHitInFirstPass();
    const GameResult result = PlayGame(deck, limit);
    EXPECT_FALSE(result.Won) << limit;
    EXPECT_EQ(result.CardsLeft, 52) << limit;
    EXPECT_EQ(result.Strikes, 1) << limit;
    EXPECT_EQ(result.Cycles, 1) << limit;
  }
}

// The first pass walked as the rules play it: a hit leaves the stock and the next card takes
// its place, the call advancing with every card turned.
int FirstPassHitsByTheRules(Deck stock) {
  int n = kDeckSize, pos = 0, hits = 0;
  Rank call = 1;
  while (pos < n) {
    if (stock[pos] == call) {
      for (int i = pos; i + 1 < n; ++i) stock[i] = stock[i + 1];
      --n;
      ++hits;
    } else {
      ++pos;
    }
    call = call % kRanks + 1;
  }
  return hits;
}

TEST(FirstPassHits, AreThoseOfTheFirstPassAsPlayed) {
  EXPECT_EQ(FirstPassHits(OrderedDeck()), 52);
  EXPECT_EQ(FirstPassHits(NoHitInFirstPass()), 0);
  Deck one = NoHitInFirstPass();
  one[51] = 13;  // the last card meets the King
  EXPECT_EQ(FirstPassHits(one), 1);
  RandomSource source{2027};
  const Deck ordered = OrderedDeck();
  int most = 0;
  for (int deal = 0; deal < 5000; ++deal) {
    const Deck deck = Shuffle(ordered, source);
    EXPECT_EQ(FirstPassHits(deck), FirstPassHitsByTheRules(deck)) << "deal " << deal;
    most = std::max(most, FirstPassHits(deck));
  }
  EXPECT_GE(most, 8);  // the deals drawn hit more than a few times
}

TEST(PlayFrom, LateGameExampleUnderLimits3And13) {
  // Stock 5, 2, 7 at the start of a pass called from 1.
  struct Case {
    std::int32_t limit;
    bool won;
    std::int32_t cardsLeft;
    std::int64_t strikes;
    std::int32_t cycles;
  };
  for (const Case c : {Case{3, false, 1, 4, 6}, Case{13, true, 0, 11, 14}}) {
    PassState state = Stock({5, 2, 7}, 1);
    const GameResult result = PlayFrom(state, c.limit);
    EXPECT_EQ(result.Won, c.won) << c.limit;
    EXPECT_EQ(result.CardsLeft, c.cardsLeft) << c.limit;
    EXPECT_EQ(result.Strikes, c.strikes) << c.limit;
    EXPECT_EQ(result.Cycles, c.cycles) << c.limit;
  }
}

TEST(PlayFrom, StrikeWithAMultipleOf13CardsLeftLosesAtOnce) {
  // 13 cards that miss their calls: one strike ends the game even under limit 13.
  for (std::int32_t n : {13, 26, 39}) {
    PassState state;
    for (int i = 0; i < n; ++i) state.Cards[i] = (i + 1) % 13 + 1;
    state.CardsLeft = n;
    const GameResult result = PlayFrom(state, 13);
    EXPECT_FALSE(result.Won) << n;
    EXPECT_EQ(result.CardsLeft, n);
    EXPECT_EQ(result.Strikes, 1) << n;
    EXPECT_EQ(result.Cycles, 1) << n;
  }
}

TEST(PlayFrom, AHitBetweenStrikesResetsTheRunButNotTheTotal) {
  // Limit 2, stock 2, 9 called from 13: (2/13, 9/1) strike; (2/2 hit, 9/3) no strike; then the
  // 9 alone against 4 and 5: two strikes in a row lose. Three strikes in all, four passes.
  PassState state = Stock({2, 9}, 13);
  const GameResult result = PlayFrom(state, 2);
  EXPECT_FALSE(result.Won);
  EXPECT_EQ(result.CardsLeft, 1);
  EXPECT_EQ(result.Strikes, 3);  // the first strike still counts after the hit
  EXPECT_EQ(result.Cycles, 4);
  EXPECT_EQ(result.Strikes, state.Strikes);
}

TEST(PlayFrom, CardThatEmptiesTheStockAdvancesTheCall) {
  PassState state = Stock({5}, 5);
  const GameResult result = PlayFrom(state, 3);
  EXPECT_TRUE(result.Won);
  EXPECT_EQ(result.Cycles, 1);
  EXPECT_EQ(state.Call, 6);
}

}  // namespace
}  // namespace vantrel
