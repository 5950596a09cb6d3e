// The wide play against the card-by-card rules at every limit 1 to 13, on blocks of every size
// that leaves slots of five idle from the start, makes one take a new game, or leaves the last
// games playing beside idle slots, and on more games than a block's. (Its all-limits play is tried
// with every kernel's in all_limits_play_test.cpp.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/kernel/kernel_testing.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_deal.h"

// The wide deal and play are x86-64 code: elsewhere there is nothing to test.
#ifdef VANTREL_X86_KERNELS

namespace vantrel {
namespace {

using kernel_detail::DeckBytes;
using kernel_detail::GameWord;

#define SKIP_WITHOUT_AVX512()                                                             \
  if (!KernelIsaSupported(KernelIsa::Avx512))                                             \
  GTEST_SKIP() << "this processor cannot run the avx512 kernel (AVX-512 F, BW, VBMI and " \
                  "VBMI2): its wide play is not tested here"

struct alignas(64) AlignedDeck {
  DeckBytes Cards{};
};

TEST(WidePlay, EveryGameOfABlockEndsAsTheRulesSayAtEveryLimit) {
  SKIP_WITHOUT_AVX512();
  const std::uint32_t runSeed = 97531;
  int wins = 0;
  for (std::int32_t limit = 1; limit <= 13; ++limit) {
    for (int size : {1, 2, 3, 4, 5, 6, 7, 11, 63, 64, 130}) {
      const std::int64_t first = 1000 * limit + size;
      std::vector<AlignedDeck> decks(size);
      std::vector<GameResult> expected(size);
      for (int i = 0; i < size; ++i) {
        Deck deal = DealOfGame(runSeed, first + i);
        for (int c = 0; c < kDeckSize; ++c) decks[i].Cards[c] = static_cast<std::uint8_t>(deal[c]);
        expected[i] = PlayGame(deal, limit);
        wins += expected[i].Won;
      }
      std::vector<GameWord> words(size, ~GameWord{0});
      static_assert(sizeof(AlignedDeck) == sizeof(DeckBytes));
      PlayWideBlock(reinterpret_cast<const DeckBytes*>(decks.data()), size, limit, words.data());
      for (int i = 0; i < size; ++i) {
        const std::string where = "limit " + std::to_string(limit) + " block of " +
                                  std::to_string(size) + " game " + std::to_string(first + i);
        EXPECT_EQ(kernel_detail::WordCards(words[i]), expected[i].CardsLeft) << where;
        EXPECT_EQ(kernel_detail::WordStrikes(words[i]), expected[i].Strikes) << where;
        EXPECT_EQ(kernel_detail::WordCycles(words[i]), expected[i].Cycles) << where;
      }
    }
  }
  EXPECT_GT(wins, 0) << "blocks with wins in them";
}

// A run plays a block while its loop deals the next one; a block's play can end at any point of
// the next deal's sweeps (before its first rows, mid-sweep, at a sweep's turn, after the last),
// and each must leave the next block's decks as its deal alone makes them. Blocks of every size
// and limit stop the sweeps at many such points, legacy deals (three passes of sweeps) and fair
// ones (the last pass alone).
TEST(WidePlay, ABlockPlayedWhileTheNextIsDealtEndsAsTheRulesSayAndDealsTheNextWhole) {
  SKIP_WITHOUT_AVX512();
  const std::uint32_t runSeed = 24680;
  for (bool fair : {false, true}) {
    for (std::int32_t limit = 1; limit <= 13; ++limit) {
      for (int size : {1, 2, 5, 6, 11, 63, 64}) {
        const std::int64_t first = 100 * limit + size;
        std::vector<AlignedDeck> decks(size);
        std::vector<GameResult> expected(size);
        for (int i = 0; i < size; ++i) {
          Deck deal = DealOfGame(runSeed, first + i);
          for (int c = 0; c < kDeckSize; ++c)
            decks[i].Cards[c] = static_cast<std::uint8_t>(deal[c]);
          expected[i] = PlayGame(deal, limit);
        }
        const std::uint32_t nextSeed = runSeed + 7919 * static_cast<std::uint32_t>(first);
        const std::int64_t nextFirst = first + 64;
        kernel_detail::WideDecks expectedNext;
        if (fair)
          DealFairWideDecks(nextSeed, nextFirst, expectedNext);
        else
          DealWideDecks(nextSeed, kernel_detail::kRunLanes, expectedNext);
        std::vector<GameWord> words(size, ~GameWord{0});
        kernel_detail::WideDecks next{};
        PlayWideBlockDealingAhead(reinterpret_cast<const DeckBytes*>(decks.data()), size, limit,
                                  words.data(), fair, nextSeed, nextFirst, next);
        const std::string where = std::string(fair ? "fair" : "legacy") + " limit " +
                                  std::to_string(limit) + " block of " + std::to_string(size);
        for (int i = 0; i < size; ++i) {
          EXPECT_EQ(kernel_detail::WordCards(words[i]), expected[i].CardsLeft) << where << " " << i;
          EXPECT_EQ(kernel_detail::WordStrikes(words[i]), expected[i].Strikes) << where << " " << i;
          EXPECT_EQ(kernel_detail::WordCycles(words[i]), expected[i].Cycles) << where << " " << i;
        }
        for (int d = 0; d < kernel_detail::kWideLanes; ++d)
          for (int c = 0; c < 64; ++c)
            ASSERT_EQ(next.Deck[d][c], expectedNext.Deck[d][c])
                << where << " next deck " << d << " card " << c;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel

#endif
