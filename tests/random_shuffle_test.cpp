#include <gtest/gtest.h>

#include <algorithm>

#include "simulation/rules/deck.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {
namespace {

TEST(RandomSource, FirstDrawsOfAShuffleFromSeedZero) {
  RandomSource source{0};
  const std::uint32_t expected[] = {0, 1, 42, 9, 12};
  for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(Draw(source, 51 - i), expected[i]) << i;
}

TEST(RandomSource, DrawOfZeroReturnsZeroAndStillAdvances) {
  RandomSource a{777}, b{777};
  EXPECT_EQ(Draw(a, 0), 0u);
  EXPECT_NE(a.Seed, 777u);
  Draw(b, 52);
  EXPECT_EQ(a.Seed, b.Seed);  // the seed's step does not depend on n
}

TEST(RandomSource, DrawStaysBelowItsBound) {
  RandomSource source{0xFFFFFFFFu};
  for (std::uint32_t n : {1u, 2u, 13u, 51u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Draw(source, n), n);
  }
}

TEST(RandomSource, ClockSeedIsTheMillisecondOfTheDay) {
  RandomSource source;
  SeedFromClock(source);
  EXPECT_LT(source.Seed, 24u * 60 * 60 * 1000);
}

TEST(Shuffle, OrderedDeckHoldsFourAscendingRuns) {
  const Deck deck = OrderedDeck();
  for (int i = 0; i < kDeckSize; ++i) EXPECT_EQ(deck[i], i % 13 + 1);
}

Deck Labels() {
  Deck labels{};
  for (int i = 0; i < kDeckSize; ++i) labels[i] = i + 1;
  return labels;
}

TEST(Shuffle, FirstPassFromSeedZeroSwapsTheBottomCardsWithCardsAbove) {
  // The first swaps are 52<->1, 51<->2, 50<->43, 49<->10, 48<->13; later swaps of the pass touch
  // only positions above, so positions 48..52 end the pass holding 13, 10, 43, 2, 1.
  Deck deck = Labels();
  RandomSource source{0};
  ShufflePass(deck, source);
  EXPECT_EQ(deck[47], 13);
  EXPECT_EQ(deck[48], 10);
  EXPECT_EQ(deck[49], 43);
  EXPECT_EQ(deck[50], 2);
  EXPECT_EQ(deck[51], 1);
}

TEST(Shuffle, NoPassLeavesACardBelowPositionOneInPlace) {
  // Position i >= 2 always swaps with a card above it, so one pass moves every one of those cards.
  for (std::uint32_t seed : {0u, 1u, 99u, 4000000000u}) {
    Deck deck = Labels();
    RandomSource source{seed};
    ShufflePass(deck, source);
    for (int i = 1; i < kDeckSize; ++i) EXPECT_NE(deck[i], i + 1) << "seed " << seed;
  }
}

TEST(Shuffle, DealIsThreePassesOverTheOrderedDeck) {
  RandomSource a{2024}, b{2024};
  Deck byPasses = OrderedDeck();
  for (int pass = 0; pass < 3; ++pass) ShufflePass(byPasses, b);
  EXPECT_EQ(Shuffle(OrderedDeck(), a), byPasses);
  EXPECT_EQ(a.Seed, b.Seed);
}

TEST(Shuffle, DealIsAPermutationAndUsesExactly156Draws) {
  const Deck ordered = OrderedDeck();
  RandomSource source{12345};
  RandomSource counter{12345};
  const Deck deal = Shuffle(ordered, source);
  for (int i = 0; i < kDrawsPerDeal; ++i) Draw(counter, 1);
  EXPECT_EQ(source.Seed, counter.Seed);
  EXPECT_EQ(ordered, OrderedDeck());  // input untouched
  Deck sortedDeal = deal, sortedOrdered = ordered;
  std::sort(sortedDeal.begin(), sortedDeal.end());
  std::sort(sortedOrdered.begin(), sortedOrdered.end());
  EXPECT_EQ(sortedDeal, sortedOrdered);
  EXPECT_NE(deal, ordered);
}

TEST(Shuffle, EveryCardLeavesItsPlaceInThePassThatReachesIt) {
  // The partner of position i >= 2 is always above it, never i itself: after one pass over
  // distinct labels, the card that ends at 52 came from above.
  Deck labels{};
  for (int i = 0; i < kDeckSize; ++i) labels[i] = i + 1;
  for (std::uint32_t seed : {0u, 1u, 99u, 4000000000u}) {
    RandomSource source{seed};
    Deck deck = labels;
    for (int i = kDeckSize; i >= 1; --i) {
      const std::uint32_t j = 1 + Draw(source, static_cast<std::uint32_t>(i - 1));
      ASSERT_TRUE(i == 1 ? j == 1 : (j >= 1 && static_cast<int>(j) < i)) << seed << " " << i;
      std::swap(deck[i - 1], deck[j - 1]);
    }
  }
}

TEST(Shuffle, SameSeedSameDeals) {
  RandomSource a{42}, b{42};
  const Deck ordered = OrderedDeck();
  for (int game = 0; game < 50; ++game) ASSERT_EQ(Shuffle(ordered, a), Shuffle(ordered, b));
}

}  // namespace
}  // namespace vantrel
