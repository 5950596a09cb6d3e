// The block dealer against the card-by-card shuffle: eight consecutive games and eight seeds
// taken from anywhere, for every kernel's instruction set, and blocks of deals one after another.

#include "simulation/kernel/block_deal.h"

#include <gtest/gtest.h>

#include <string>

#include "kernels_under_test.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {
namespace {

Deck DeckFromPlanes(const RankPlanes& planes) {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = RankAt(planes, i);
  return deck;
}

TEST(BlockDeal, EightDecksAreTheDealsOfTheirSeeds) {
  RandomSource scattered{777};
  for (KernelIsa isa : SupportedKernels()) {
    for (std::uint32_t runSeed : {0u, 12345u, 0xFFFFFFFFu}) {
      for (std::int64_t first : {std::int64_t{0}, std::int64_t{13}, std::int64_t{1} << 31}) {
        // Eight consecutive games, as a run deals them.
        EightSeeds seeds;
        std::uint32_t seed = SeedBeforeGame(runSeed, first);
        kernel_detail::NextEightSeeds(seed, seeds, kernel_detail::kDealJump);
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

using kernel_detail::BlockDealer;

// A dealer's deals in blocks of uneven sizes, as each kernel's operations deal them.
template <class Ops>
std::vector<Deck> DealInBlocks(BlockDealer dealer, const std::vector<int>& sizes) {
  std::vector<Deck> decks;
  RankPlanes stocks[64];
  for (int size : sizes) {
    dealer.DealInto<Ops>(size, stocks);
    for (int i = 0; i < size; ++i) decks.push_back(DeckFromPlanes(stocks[i]));
  }
  return decks;
}

TEST(BlockDeal, ADealerDealsConsecutiveDealsAcrossBlocksOfAnySize) {
  const std::vector<int> sizes = {64, 5, 64, 1, 17, 64};
  const std::uint32_t runSeed = 2718281;
  const std::int64_t first = 999;
  const struct {
    const char* Name;
    BlockDealer Dealer;
    Deck (*Expected)(std::int64_t);
  } cases[] = {
      {"games of a run",
       BlockDealer{DeckKind::Legacy, SeedBeforeGame(runSeed, first), kernel_detail::kDealJump},
       [](std::int64_t i) { return DealOfGame(runSeed, first + i); }},
      {"every state from 4294967290 on, wrapping",
       BlockDealer{DeckKind::Legacy, 4294967290u, LcgJump{1, 1}},
       [](std::int64_t i) {
         RandomSource source{static_cast<std::uint32_t>(4294967290u + i)};
         return Shuffle(OrderedDeck(), source);
       }},
      {"fair decks", BlockDealer{DeckKind::Uniform, 0, {}, runSeed, first},
       [](std::int64_t i) { return FairDeal(runSeed, first + i); }},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<Deck>> dealt = {
        DealInBlocks<kernel_detail::PortableOps>(c.Dealer, sizes)};
#ifdef VANTREL_X86_KERNELS
    if (KernelIsaSupported(KernelIsa::Avx2))
      dealt.push_back(DealInBlocks<kernel_detail::Avx2Ops>(c.Dealer, sizes));
#endif
    for (const std::vector<Deck>& decks : dealt)
      for (std::size_t i = 0; i < decks.size(); ++i)
        ASSERT_EQ(decks[i], c.Expected(static_cast<std::int64_t>(i))) << c.Name << " deal " << i;
  }
}

}  // namespace
}  // namespace vantrel
