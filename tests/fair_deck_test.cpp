// The fair deck: a permutation of the ordered deck, a function of the seed and the game alone,
// drawn without bias.

#include "simulation/rules/fair_deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

TEST(FairDeck, BoundedDrawHitsEveryValueEquallyOftenOverAllWords) {
  // 16-bit words stand in for the 32-bit ones: over every word once, the accepted words must
  // give each value in 0..bound-1 the same count, and only 2^16 mod bound words are drawn again.
  for (std::uint32_t bound = 1; bound <= 52; ++bound) {
    std::vector<std::uint32_t> counts(bound, 0);
    std::uint32_t redrawn = 0;
    for (std::uint32_t word = 0; word < 65536; ++word) {
      bool first = true;
      std::uint32_t replacement = 0;
      auto next = [&]() -> std::uint16_t {
        if (first) {
          first = false;
          return static_cast<std::uint16_t>(word);
        }
        ++redrawn;
        return static_cast<std::uint16_t>(replacement++ * 7919 + 1);  // any word: counted apart
      };
      const std::uint16_t value =
          BoundedDraw<std::uint16_t, std::uint32_t>(static_cast<std::uint16_t>(bound), next);
      ASSERT_LT(value, bound);
      if (replacement == 0) ++counts[value];
    }
    EXPECT_EQ(redrawn, 65536 % bound) << bound;
    for (std::uint32_t value = 0; value < bound; ++value)
      EXPECT_EQ(counts[value], 65536 / bound) << "bound " << bound << " value " << value;
  }
}

TEST(FairDeck, IsAPermutationOfTheOrderedDeck) {
  std::array<Rank, kDeckSize> ordered = OrderedDeck();
  std::sort(ordered.begin(), ordered.end());
  for (std::int64_t game : {0, 1, 2, 1000, 123456789}) {
    Deck deal = FairDeal(77, game);
    std::sort(deal.begin(), deal.end());
    EXPECT_EQ(deal, ordered) << game;
  }
}

TEST(FairDeck, DependsOnSeedAndGameOnly) {
  const Deck first = FairDeal(5, 42);
  FairDeal(5, 41);  // dealing other games first changes nothing
  EXPECT_EQ(FairDeal(5, 42), first);
  EXPECT_NE(FairDeal(5, 43), first);
  EXPECT_NE(FairDeal(6, 42), first);
  // The same deal on the fast path's padded words.
  std::array<std::uint32_t, 64> words{};
  const Deck ordered = OrderedDeck();
  std::copy(ordered.begin(), ordered.end(), words.begin());
  FairShuffle(words, 5, 42);
  for (int i = 0; i < kDeckSize; ++i) EXPECT_EQ(static_cast<Rank>(words[i]), first[i]) << i;
  for (int i = kDeckSize; i < 64; ++i) EXPECT_EQ(words[i], 0u);
}

TEST(FairDeck, EveryCardLandsEverywhereAboutEquallyOften) {
  // 52,000 deals: each of the 52 starting positions lands in each position about 1000 times.
  // With a fair shuffle the chi-square over the 52 x 52 table has 51 x 51 degrees of freedom
  // (mean 2601, sd 72).
  std::array<std::array<int, kDeckSize>, kDeckSize> landed{};
  for (std::int64_t game = 0; game < 52000; ++game) {
    std::array<int, kDeckSize> cards{};
    for (int i = 0; i < kDeckSize; ++i) cards[i] = i;
    FairShuffle(cards, 2024, game);
    for (int position = 0; position < kDeckSize; ++position) ++landed[cards[position]][position];
  }
  double chiSquare = 0;
  for (const auto& row : landed)
    for (int count : row) chiSquare += (count - 1000.0) * (count - 1000.0) / 1000.0;
  EXPECT_LT(chiSquare, 2601 + 6 * 72);
  EXPECT_GT(chiSquare, 2601 - 6 * 72);
}

}  // namespace
}  // namespace vantrel
