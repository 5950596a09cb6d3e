// The wide deal against the card-by-card shuffle: blocks of 64 consecutive games starting at odd
// places in a run, blocks of consecutive generator states, and 64 unrelated seeds; its fair
// decks against the one-deck fair shuffle.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "simulation/kernel/kernel_testing.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/game_deal.h"

// The wide deal and play are x86-64 code: elsewhere there is nothing to test.
#ifdef VANTREL_X86_KERNELS

namespace vantrel {
namespace {

using kernel_detail::kWideLanes;
using kernel_detail::LaneSeeds;
using kernel_detail::WideDecks;

// The 52 cards of a lane, and whether the bytes past them are zero, as the play needs them.
Deck DeckOfLane(const WideDecks& decks, int lane, bool& zeroPastCards) {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = decks.Deck[lane][i];
  zeroPastCards = true;
  for (int i = kDeckSize; i < 64; ++i) zeroPastCards &= decks.Deck[lane][i] == 0;
  return deck;
}

#define SKIP_WITHOUT_AVX512()                                                             \
  if (!KernelIsaSupported(KernelIsa::Avx512))                                             \
  GTEST_SKIP() << "this processor cannot run the avx512 kernel (AVX-512 F, BW, VBMI and " \
                  "VBMI2): its wide deal is not tested here"

TEST(WideDeal, BlocksOfARunAreItsGames) {
  SKIP_WITHOUT_AVX512();
  for (std::uint32_t runSeed : {0u, 12345u, 0xFFFFFFFFu}) {
    for (std::int64_t first : {std::int64_t{1}, std::int64_t{13}, std::int64_t{64 * 5 + 33},
                               (std::int64_t{1} << 31) + 7}) {
      const std::uint32_t seed = SeedBeforeGame(runSeed, first);
      EXPECT_EQ(Advance(kernel_detail::kWideBlockJump, seed),
                SeedBeforeGame(runSeed, first + kWideLanes));
      WideDecks decks;
      DealWideDecks(seed, kernel_detail::kRunLanes, decks);
      for (int d = 0; d < kWideLanes; ++d) {
        bool zeroPastCards = false;
        const std::string where =
            "run seed " + std::to_string(runSeed) + " game " + std::to_string(first + d);
        EXPECT_EQ(DeckOfLane(decks, d, zeroPastCards), DealOfGame(runSeed, first + d)) << where;
        EXPECT_TRUE(zeroPastCards) << where;
      }
    }
  }
}

TEST(WideDeal, LanesOfOwnSeedsAndOfConsecutiveStates) {
  SKIP_WITHOUT_AVX512();
  // Consecutive states of the generator, as every-state odds deal them, from odd states and
  // across the wrap of the 32-bit state.
  const LaneSeeds states = kernel_detail::LaneSeedsOfStep(LcgJump{1, 1});
  for (std::uint32_t seed : {1u, 777u, 0xFFFFFFF1u}) {
    WideDecks decks;
    DealWideDecks(seed, states, decks);
    for (int d = 0; d < kWideLanes; ++d) {
      RandomSource source{seed + static_cast<std::uint32_t>(d)};
      bool zeroPastCards = false;
      EXPECT_EQ(DeckOfLane(decks, d, zeroPastCards), Shuffle(OrderedDeck(), source))
          << "state " << seed + static_cast<std::uint32_t>(d);
      EXPECT_TRUE(zeroPastCards);
    }
  }
  // 64 unrelated seeds: every lane is dealt from its own.
  RandomSource scattered{2024};
  LaneSeeds own{};
  for (int d = 0; d < kWideLanes; ++d)
    own.Increment[d] = Draw(scattered, 0xFFFFFFFFu) * 2654435761u;
  WideDecks decks;
  DealWideDecks(0xDEADBEEFu, own, decks);
  for (int d = 0; d < kWideLanes; ++d) {
    RandomSource source{own.Increment[d]};
    bool zeroPastCards = false;
    EXPECT_EQ(DeckOfLane(decks, d, zeroPastCards), Shuffle(OrderedDeck(), source))
        << "seed " << own.Increment[d];
  }
}

// How many words the one-deck fair shuffle of a game takes from its engine: 51 unless Lemire's
// method rejects a draw.
int FairShuffleDraws(std::uint32_t seed, std::int64_t game) {
  pcg32 engine = FairDeckEngine(seed, game);
  int draws = 0;
  const auto next = [&] {
    ++draws;
    return engine();
  };
  for (int i = kDeckSize - 1; i > 0; --i)
    BoundedDraw<std::uint32_t, std::uint64_t>(static_cast<std::uint32_t>(i + 1), next);
  return draws;
}

TEST(WideDeal, FairBlocksAreTheFairDecksOfTheirGames) {
  SKIP_WITHOUT_AVX512();
  struct Case {
    std::uint32_t Seed;
    std::int64_t First;
    std::int64_t Redrawn;  // a game of the block whose shuffle draws again, or -1
  };
  // The redrawn games were found by searching the one-deck shuffle; about one deck in six
  // million draws again.
  const Case cases[] = {
      {0, 0, -1},
      {0xFFFFFFFFu, (std::int64_t{1} << 40) + 5, -1},
      {1, 26406645 - 17, 26406645},
      {12345, 5171908 - 63, 5171908},
  };
  for (const Case& c : cases) {
    if (c.Redrawn >= 0) {
      ASSERT_EQ(FairShuffleDraws(c.Seed, c.Redrawn), 52) << c.Redrawn;
    }
    WideDecks decks;
    DealFairWideDecks(c.Seed, c.First, decks);
    for (int d = 0; d < kWideLanes; ++d) {
      bool zeroPastCards = false;
      const std::string where =
          "seed " + std::to_string(c.Seed) + " game " + std::to_string(c.First + d);
      EXPECT_EQ(DeckOfLane(decks, d, zeroPastCards), FairDeal(c.Seed, c.First + d)) << where;
      EXPECT_TRUE(zeroPastCards) << where;
    }
  }
}

}  // namespace
}  // namespace vantrel

#endif
