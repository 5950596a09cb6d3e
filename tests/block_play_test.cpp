// The block players against the card-by-card rules: one game at a time and two side by side, on
// blocks of every size that makes a slot take a new game or play out alone.

#include "simulation/kernel/block_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_isa.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_deal.h"

namespace vantrel {
namespace {

using namespace kernel_detail;

using kernel_detail::GameEnds;
using kernel_detail::GameOutcome;
using kernel_detail::kStrikesShift;

using Player = void (*)(const RankPlanes*, int, const GameEnds&, GameOutcome*);

struct NamedPlayer {
  const char* Name;
  KernelIsa Needs;
  Player Play;
};

std::vector<NamedPlayer> SupportedPlayers() {
  std::vector<NamedPlayer> players = {
      {"portable one by one", KernelIsa::Portable, kernel_detail::PlayOneByOne<PortableOps>},
      {"portable two by two", KernelIsa::Portable, kernel_detail::PlayTwoByTwo<PortableOps>},
#ifdef VANTREL_X86_KERNELS
      {"avx2 one by one", KernelIsa::Avx2, kernel_detail::PlayOneByOne<Avx2Ops>},
      {"pext one by one", KernelIsa::Avx2Pext, kernel_detail::PlayOneByOne<Avx2PextOps>},
      {"pext two by two", KernelIsa::Avx2Pext, kernel_detail::PlayTwoByTwo<Avx2PextOps>},
#endif
  };
  std::erase_if(players, [](const NamedPlayer& p) { return !KernelIsaSupported(p.Needs); });
  return players;
}

TEST(BlockPlay, EveryPlayerEndsEachGameOfABlockAsTheRulesDo) {
  const std::uint32_t runSeed = 424242;
  for (std::int32_t limit : {1, 2, 3, 13}) {
    const GameEnds ends = kernel_detail::MakeGameEnds(limit);
    for (int size : {1, 2, 3, 7, 64}) {
      for (std::int64_t first : {0, 5000, 77777}) {
        std::vector<RankPlanes> stocks(size);
        std::vector<GameResult> expected(size);
        int wins = 0;
        for (int i = 0; i < size; ++i) {
          Deck deal = DealOfGame(runSeed, first + i);
          DeckWords words{};
          for (int c = 0; c < kDeckSize; ++c) words[c] = static_cast<std::uint32_t>(deal[c]);
          stocks[i] = PlanesFromWordsPortable(words.data());
          expected[i] = PlayGame(deal, limit);
          wins += expected[i].Won;
        }
        for (const NamedPlayer& player : SupportedPlayers()) {
          std::vector<GameOutcome> outcomes(size, GameOutcome{-1, ~std::uint64_t{0}});
          player.Play(stocks.data(), size, ends, outcomes.data());
          for (int i = 0; i < size; ++i) {
            const std::string where = std::string(player.Name) + " limit " + std::to_string(limit) +
                                      " block of " + std::to_string(size) + " game " +
                                      std::to_string(first + i);
            EXPECT_EQ(outcomes[i].CardsLeft, expected[i].CardsLeft) << where;
            EXPECT_EQ(outcomes[i].Counts >> kStrikesShift, expected[i].Strikes) << where;
            EXPECT_EQ(outcomes[i].Counts & 0xFFFFFFFFu, expected[i].Cycles) << where;
          }
        }
        if (size == 64 && limit == 13) {
          EXPECT_GT(wins, 0) << "a block with wins in it";
        }
      }
    }
  }
}

TEST(BlockPlay, TheEndTablesEndAGameInOneComparison) {
  const GameEnds ends = kernel_detail::MakeGameEnds(3);
  EXPECT_EQ(ends.AllowedAfterHit[0], 0);  // the stock is empty: won
  for (int n = 1; n <= kDeckSize; ++n) {
    EXPECT_EQ(ends.AllowedAfterHit[n], 3) << n;
    // A strike with a multiple of 13 cards ends the game whatever was still allowed.
    if (n % kRanks == 0) {
      EXPECT_LE(3 - ends.StrikeCost[n], 0) << n;
    } else {
      EXPECT_EQ(ends.StrikeCost[n], 1) << n;
    }
  }
  EXPECT_EQ(ends.CountsOfPass[64], (std::uint64_t{1} << kStrikesShift) + 1);  // no hit: a strike
  EXPECT_EQ(ends.CountsOfPass[63], 1u);
}

}  // namespace
}  // namespace vantrel
