// The wide deal against the card-by-card shuffle: blocks of 64 consecutive games starting at odd
// places in a run, blocks of consecutive generator states, and 64 unrelated seeds.

#include <gtest/gtest.h>

#include <string>

#include "simulation/kernel/kernel_testing.h"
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

}  // namespace
}  // namespace vantrel

#endif
