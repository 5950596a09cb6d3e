// One limit-13 play per deal against the card-by-card rules at every limit 1 to 13.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernels_under_test.h"
#include "simulation/kernel/kernel_testing.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {
namespace {

void ExpectEveryLimitAsCardByCard(const Deck& deck, KernelIsa isa, const std::string& where) {
  const AllLimitsGame game = PlayAllLimitsOf(deck, isa);
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    Deck cards = deck;
    const GameResult expected = PlayGame(cards, limit);
    const GameResult actual = ResultUnderLimit(game, limit);
    ASSERT_EQ(actual.Won, expected.Won) << where << " limit " << limit;
    ASSERT_EQ(actual.CardsLeft, expected.CardsLeft) << where << " limit " << limit;
    ASSERT_EQ(actual.Strikes, expected.Strikes) << where << " limit " << limit;
    ASSERT_EQ(actual.Cycles, expected.Cycles) << where << " limit " << limit;
  }
}

TEST(AllLimitsPlay, EveryLimitEqualsCardByCardOnDealtDecks) {
  for (KernelIsa isa : WholePassKernels()) {
    RandomSource source{31337};
    int longStreaks = 0;
    for (int game = 0; game < 10000; ++game) {
      const Deck deck = Shuffle(OrderedDeck(), source);
      ExpectEveryLimitAsCardByCard(
          deck, isa, std::string(KernelIsaName(isa)) + " game " + std::to_string(game));
      longStreaks += PlayAllLimitsOf(deck, isa).LongestStreak >= 6;
    }
    EXPECT_GT(longStreaks, 0) << "the sample must reach the higher limits' cuts";
  }
}

TEST(AllLimitsPlay, EdgeDecks) {
  // The ordered deck hits its whole first pass; a deck of one rank repeated four times in a
  // row strikes at 52 cards; the reversed deck strikes and then plays on.
  Deck ordered = OrderedDeck();
  Deck blocks{};
  for (int i = 0; i < kDeckSize; ++i) blocks[i] = i / 4 + 1;
  Deck reversed = ordered;
  std::reverse(reversed.begin(), reversed.end());
  Deck allKings{};
  allKings.fill(kRanks);
  for (KernelIsa isa : WholePassKernels()) {
    ExpectEveryLimitAsCardByCard(ordered, isa, "ordered");
    ExpectEveryLimitAsCardByCard(blocks, isa, "blocks");
    ExpectEveryLimitAsCardByCard(reversed, isa, "reversed");
    ExpectEveryLimitAsCardByCard(allKings, isa, "kings");
  }
}

}  // namespace
}  // namespace vantrel
