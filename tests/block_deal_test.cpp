// The block dealer against the card-by-card shuffle: eight consecutive games and eight seeds
// taken from anywhere, for every kernel's instruction set, blocks of deals one after another,
// and the 32 decks of the row deal.

#include "simulation/kernel/block_deal.h"

#include <gtest/gtest.h>

#include <string>

#include "kernels_under_test.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/kernel/kernel_testing.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

#ifdef VANTREL_X86_KERNELS
#include "simulation/kernel/x86/avx2_ops.h"
#endif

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

// A dealer's deals in blocks of uneven sizes, as each kernel's operations deal them. The dealer
// is taken by reference and copied: its working space is 32-byte aligned, and passing such a
// record by value makes GCC note the change of that ABI in GCC 4.6.
template <class Ops>
std::vector<Deck> DealInBlocks(const BlockDealer& start, const std::vector<int>& sizes) {
  BlockDealer dealer = start;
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
      // Game 26406645 of seed 1 is one of the few whose shuffle draws again (wide_deal_test).
      {"fair decks, one with a redrawn draw",
       BlockDealer{DeckKind::Uniform, 0, {}, 1, 26406645 - 40},
       [](std::int64_t i) { return FairDeal(1, 26406645 - 40 + i); }},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<Deck>> dealt = {
        DealInBlocks<kernel_detail::PortableOps>(c.Dealer, sizes)};
#ifdef VANTREL_X86_KERNELS
    if (KernelIsaSupported(KernelIsa::Avx2))
      dealt.push_back(DealInBlocks<kernel_detail::Avx2Ops>(c.Dealer, sizes));
    if (KernelIsaSupported(KernelIsa::Avx2Pext))
      dealt.push_back(DealInBlocks<kernel_detail::Avx2PextOps>(c.Dealer, sizes));
#endif
    for (const std::vector<Deck>& decks : dealt)
      for (std::size_t i = 0; i < decks.size(); ++i)
        ASSERT_EQ(decks[i], c.Expected(static_cast<std::int64_t>(i))) << c.Name << " deal " << i;
  }
}

#ifdef VANTREL_X86_KERNELS
// The 52 cards of a lane of the row deal, and whether the bytes past them are zero, as the
// planes need them.
Deck DeckOfRowLane(const kernel_detail::RowDeal& deal, int lane, bool& zeroPastCards) {
  Deck deck{};
  for (int i = 0; i < kDeckSize; ++i) deck[i] = deal.Decks[lane][i];
  zeroPastCards = true;
  for (int i = kDeckSize; i < 64; ++i) zeroPastCards &= deal.Decks[lane][i] == 0;
  return deck;
}

TEST(BlockDeal, ThirtyTwoDecksInRowsAreTheDealsOfTheirSeeds) {
  if (!KernelIsaSupported(KernelIsa::Avx2))
    GTEST_SKIP() << "this processor cannot run AVX2: the row deal is not tested here";
  using kernel_detail::kRowLanes;
  kernel_detail::RowDeal deal{};
  // Consecutive games of a run from odd places, one block across game 2^31, and consecutive
  // states of the generator across the wrap of the 32-bit state.
  for (std::uint32_t runSeed : {0u, 12345u, 0xFFFFFFFFu}) {
    for (std::int64_t first :
         {std::int64_t{1}, std::int64_t{32 * 7 + 19}, (std::int64_t{1} << 31) - 5}) {
      kernel_detail::RowSeeds seeds;
      std::uint32_t seed = SeedBeforeGame(runSeed, first);
      for (std::uint32_t& s : seeds) {
        s = seed;
        seed = Advance(kernel_detail::kDealJump, seed);
      }
      kernel_detail::Avx2PextOps::DealRows(seeds, deal);
      for (int d = 0; d < kRowLanes; ++d) {
        bool zeroPastCards = false;
        const std::string where =
            "run seed " + std::to_string(runSeed) + " game " + std::to_string(first + d);
        EXPECT_EQ(DeckOfRowLane(deal, d, zeroPastCards), DealOfGame(runSeed, first + d)) << where;
        EXPECT_TRUE(zeroPastCards) << where;
      }
    }
  }
  kernel_detail::RowSeeds states;
  for (int d = 0; d < kRowLanes; ++d) states[d] = 0xFFFFFFF1u + static_cast<std::uint32_t>(d);
  kernel_detail::Avx2PextOps::DealRows(states, deal);
  for (int d = 0; d < kRowLanes; ++d) {
    RandomSource source{states[d]};
    bool zeroPastCards = false;
    EXPECT_EQ(DeckOfRowLane(deal, d, zeroPastCards), Shuffle(OrderedDeck(), source))
        << "state " << states[d];
    EXPECT_TRUE(zeroPastCards);
  }
  // 32 unrelated seeds: every lane is dealt from its own.
  RandomSource scattered{2027};
  kernel_detail::RowSeeds own;
  for (std::uint32_t& s : own) s = Draw(scattered, 0xFFFFFFFFu) * 2654435761u;
  kernel_detail::Avx2PextOps::DealRows(own, deal);
  for (int d = 0; d < kRowLanes; ++d) {
    RandomSource source{own[d]};
    bool zeroPastCards = false;
    EXPECT_EQ(DeckOfRowLane(deal, d, zeroPastCards), Shuffle(OrderedDeck(), source))
        << "seed " << own[d];
    EXPECT_TRUE(zeroPastCards);
  }
}
#endif

}  // namespace
}  // namespace vantrel
