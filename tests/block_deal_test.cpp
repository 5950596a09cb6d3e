// The block dealer against the card-by-card shuffle: eight consecutive games and eight seeds
// taken from anywhere, for every kernel's instruction set.

#include "simulation/kernel/block_deal.h"

#include <gtest/gtest.h>

#include <string>

#include "simulation/rules/game_deal.h"

namespace vantrel {
namespace {

Deck DeckFromPlanes(const RankPlanes& planes) {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = RankAt(planes, i);
  return deck;
}

TEST(BlockDeal, EightDecksAreTheDealsOfTheirSeeds) {
  RandomSource scattered{777};
  for (KernelIsa isa : kAllKernelIsas) {
    if (!KernelIsaSupported(isa)) continue;
    for (std::uint32_t runSeed : {0u, 12345u, 0xFFFFFFFFu}) {
      for (std::int64_t first : {std::int64_t{0}, std::int64_t{13}, std::int64_t{1} << 31}) {
        // Eight consecutive games, as a run deals them.
        EightSeeds seeds;
        std::uint32_t seed = SeedBeforeGame(runSeed, first);
        kernel_detail::NextEightSeeds(seed, seeds);
        EXPECT_EQ(seed, SeedBeforeGame(runSeed, first + kDecksAtOnce));
        RankPlanes planes[kDecksAtOnce];
        DealEightPlanes(isa, seeds, planes);
        for (int d = 0; d < kDecksAtOnce; ++d) {
          const std::string where = std::string(KernelIsaName(isa)) + " run seed " +
                                    std::to_string(runSeed) + " game " + std::to_string(first + d);
          EXPECT_EQ(DeckFromPlanes(planes[d]), DealOfGame(runSeed, first + d)) << where;
          for (int b = 0; b < 4; ++b) EXPECT_EQ(planes[d].Bit[b] >> kDeckSize, 0u) << where;
        }
      }
      // Eight unrelated seeds: each deck is dealt from its own.
      EightSeeds seeds;
      for (std::uint32_t& s : seeds) s = Draw(scattered, 0xFFFFFFFFu) * 2654435761u;
      RankPlanes planes[kDecksAtOnce];
      DealEightPlanes(isa, seeds, planes);
      for (int d = 0; d < kDecksAtOnce; ++d) {
        RandomSource source{seeds[d]};
        EXPECT_EQ(DeckFromPlanes(planes[d]), Shuffle(OrderedDeck(), source))
            << KernelIsaName(isa) << " seed " << seeds[d];
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
