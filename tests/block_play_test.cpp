// The block players against the card-by-card rules: one game at a time and two side by side, on
// blocks of every size that makes a slot take a new game or play out alone.

#include "simulation/kernel/block_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_deal.h"

#ifdef VANTREL_X86_KERNELS
#include "simulation/kernel/x86/avx2_ops.h"
#endif

namespace vantrel {
namespace {

using namespace kernel_detail;

using Player = void (*)(const RankPlanes*, int, GameWord, const BlockOutcomes<NoCuts>&);

struct NamedPlayer {
  const char* Name;
  KernelIsa Needs;
  Player Play;
};

std::vector<NamedPlayer> SupportedPlayers() {
  std::vector<NamedPlayer> players = {
      {"portable one by one", KernelIsa::Portable,
       kernel_detail::PlayOneByOne<PortableOps, NoCuts>},
      {"portable two by two", KernelIsa::Portable,
       kernel_detail::PlayTwoByTwo<PortableOps, NoCuts>},
#ifdef VANTREL_X86_KERNELS
      {"avx2 one by one", KernelIsa::Avx2, kernel_detail::PlayOneByOne<Avx2Ops, NoCuts>},
      {"pext one by one", KernelIsa::Avx2Pext, kernel_detail::PlayOneByOne<Avx2PextOps, NoCuts>},
      {"pext two by two", KernelIsa::Avx2Pext, kernel_detail::PlayTwoByTwo<Avx2PextOps, NoCuts>},
#endif
  };
  std::erase_if(players, [](const NamedPlayer& p) { return !KernelIsaSupported(p.Needs); });
  return players;
}

TEST(BlockPlay, EveryPlayerEndsEachGameOfABlockAsTheRulesDo) {
  const std::uint32_t runSeed = 424242;
  for (std::int32_t limit : {1, 2, 3, 13}) {
    const GameWord over = OverAtLimit(limit);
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
          std::vector<GameWord> words(size, ~GameWord{0});
          player.Play(stocks.data(), size, over, BlockOutcomes<NoCuts>{words.data()});
          for (int i = 0; i < size; ++i) {
            const std::string where = std::string(player.Name) + " limit " + std::to_string(limit) +
                                      " block of " + std::to_string(size) + " game " +
                                      std::to_string(first + i);
            EXPECT_EQ(WordCards(words[i]), expected[i].CardsLeft) << where;
            EXPECT_EQ(WordStrikes(words[i]), expected[i].Strikes) << where;
            EXPECT_EQ(WordCycles(words[i]), expected[i].Cycles) << where;
          }
        }
        if (size == 64 && limit == 13) {
          EXPECT_GT(wins, 0) << "a block with wins in it";
        }
      }
    }
  }
}

TEST(BlockPlay, AGameWordIsOverByOneComparisonAtEveryLimit) {
  // A word with 20 cards, 7 strikes, 30 cycles and a streak of 2 strikes.
  const GameWord word = 20 | GameWord{7} << kWordStrikesShift | GameWord{30} << kWordCyclesShift |
                        GameWord{2} << kWordStreakShift;
  for (std::int32_t limit = 1; limit <= kRanks; ++limit) {
    // A strike: one more strike, cycle and streak; over once the streak reaches the limit.
    const GameWord strike = word + AfterStrikeAt(20);
    EXPECT_EQ(WordCards(strike), 20);
    EXPECT_EQ(WordStrikes(strike), 8);
    EXPECT_EQ(WordCycles(strike), 31);
    EXPECT_EQ(strike >= OverAtLimit(limit), limit <= 3) << limit;
    // A strike with a multiple of 13 cards is over at every limit.
    EXPECT_GE(word - 7 + AfterStrikeAt(13), OverAtLimit(limit)) << limit;
    // A hit of 5 cards clears the streak and keeps the counts; it is never over with cards left.
    const GameWord hit = static_cast<std::uint32_t>(word + kHitAddsToKept + 59);
    EXPECT_EQ(WordCards(hit), 15);
    EXPECT_EQ(WordStrikes(hit), 7);
    EXPECT_EQ(WordCycles(hit), 31);
    EXPECT_LT(hit, OverAtLimit(limit)) << limit;
    // The pass after the last card is taken ends the game and counts nothing.
    const GameWord won = static_cast<std::uint32_t>(word + kHitAddsToKept + 44);
    EXPECT_EQ(WordCards(won), 0);
    EXPECT_GE(won + AfterStrikeAt(0), OverAtLimit(limit)) << limit;
    EXPECT_EQ(WordStrikes(won + AfterStrikeAt(0)), 7);
    EXPECT_EQ(WordCycles(won + AfterStrikeAt(0)), 31);
  }
}

}  // namespace
}  // namespace vantrel
