#pragma once
// The bodies of PlayGameRange, one per way of dealing and playing; the entries of each
// instruction set (kernel_list.cpp) compile them with its operations.

#include <algorithm>
#include <cstdint>

#include "simulation/kernel/block_count.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_ranges.h"
#include "simulation/kernel/pass_play.h"
#include "simulation/rules/game.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel::kernel_detail {

static_assert(kBlockGames == kGamesPerBlock,
              "a range's blocks are the blocks that block_play plays");

// One game's result and its deal's first-pass hits into the tally, and into the list when
// selected.
inline void CountRangeGame(std::int64_t game, std::int32_t cardsLeft, std::int64_t strikes,
                           std::int32_t cycles, int firstPassHits, const DetailFilters& filters,
                           GameTally& tally, SelectedWins& wins) {
  CountGame(tally, cardsLeft, strikes, cycles);
  CountFirstPass(tally.FirstPassHits, firstPassHits);
  // Tested without a branch on the win: selected wins are rare, a win is not.
  if ((cardsLeft == 0) & FiltersSelectStrikes(strikes, filters) & (wins.Count < kSavedDealSlots))
      [[unlikely]]
    wins.Wins[wins.Count++] = SelectedWin{game, strikes, cycles};
}

// Games are dealt eight at a time into blocks of 64 and played from their planes; only their
// last words are kept, and counted in game order. A block past the range's end is dealt in whole
// eights and its extra games never played.
template <class Ops>
void PlayRangeInBlocks(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  const GameWord over = OverAtLimit(range.StrikeLimit);
  BlockDealer dealer{range.Deck, SeedBeforeGame(range.RunSeed, range.FirstGame), kDealJump,
                     range.RunSeed, range.FirstGame};
  RankPlanes stocks[kBlockGames];
  GameWord words[kBlockGames];
  std::uint8_t firstPassHits[kBlockGames];
  static_assert(kBlockGames % kDecksAtOnce == 0, "a block is dealt in whole eights");
  const std::int64_t end = range.FirstGame + range.Count;
  for (std::int64_t first = range.FirstGame; first < end; first += kBlockGames) {
    const int count = static_cast<int>(std::min<std::int64_t>(kBlockGames, end - first));
    dealer.DealInto<Ops>(count, stocks);
    // Taken while the planes are fresh from the deal: counted beside the words after the play,
    // the same few operations measured up to 9 % slower on the avx2+pext run of fair decks.
    for (int i = 0; i < count; ++i)
      firstPassHits[i] = static_cast<std::uint8_t>(FirstPassHitsOfPlanes(stocks[i]));
    if (range.StrikeLimit < 1) {
      // No pass is played: every game is lost with its whole stock.
      for (int i = 0; i < count; ++i) words[i] = StartWord();
    } else if constexpr (Ops::kTwoGamesAtOnce) {
      PlayTwoByTwo<Ops, NoCuts>(stocks, count, over, BlockOutcomes<NoCuts>{words});
    } else {
      PlayOneByOne<Ops, NoCuts>(stocks, count, over, BlockOutcomes<NoCuts>{words});
    }
    CountBlock(words, firstPassHits, count, first, range.Filters, tally, wins);
  }
}

// One deck at a time, each dealt one game ahead. Where pext is slow (AMD before Zen 3, the
// machines that take the AVX2 kernel) this measured faster than dealing in blocks: the one deal's
// loads and stores overlap the game before it, and eight decks at once gain nothing there.
template <class Ops>
void PlayRangeDealingAhead(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  // Each game is dealt one game ahead: the next deal's draws and swaps (vector work, loads and
  // stores) run beside this game's passes (integer work), and a game's planes are read only
  // after its swaps' stores have long drained.
  alignas(32) DealPartners partners;
  alignas(32) DeckWords deck;
  std::uint32_t seed = SeedBeforeGame(range.RunSeed, range.FirstGame);
  std::int64_t nextGame = range.FirstGame;
  const auto dealNext = [&] {
    Ops::FillOrdered(deck);
    if (range.Deck == DeckKind::Uniform) {
      FairShuffle(deck, range.RunSeed, nextGame++);
      return;
    }
    Ops::ComputePartners(seed, partners);
    seed = Advance(kDealJump, seed);
    ShuffleWords(deck, partners);
  };
  dealNext();
  const std::int64_t end = range.FirstGame + range.Count;
  for (std::int64_t game = range.FirstGame; game < end; ++game) {
    const RankPlanes dealt = Ops::Planes(deck.data());
    PlaneGame play{dealt};
    dealNext();  // the last one, a deal past the range, is never played
    PlayPasses<Ops>(play, range.StrikeLimit);
    CountRangeGame(game, play.CardsLeft, play.Strikes, play.Cycles, FirstPassHitsOfPlanes(dealt),
                   range.Filters, tally, wins);
  }
}

inline void PlayRangeCardByCard(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  RandomSource source{SeedBeforeGame(range.RunSeed, range.FirstGame)};
  const Deck ordered = OrderedDeck();
  const std::int64_t end = range.FirstGame + range.Count;
  for (std::int64_t game = range.FirstGame; game < end; ++game) {
    Deck deal =
        range.Deck == DeckKind::Uniform ? FairDeal(range.RunSeed, game) : Shuffle(ordered, source);
    const int firstPassHits = FirstPassHits(deal);
    const GameResult result = PlayGame(deal, range.StrikeLimit);
    CountRangeGame(game, result.CardsLeft, result.Strikes, result.Cycles, firstPassHits,
                   range.Filters, tally, wins);
  }
}

}  // namespace vantrel::kernel_detail
