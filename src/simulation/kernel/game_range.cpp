#include "simulation/kernel/game_range.h"

#include <algorithm>

#include "simulation/kernel/kernel_ops.h"
#include "simulation/kernel/pass_play.h"

namespace vantrel {

namespace {

// One game's result into the tally, and into the list when selected.
inline void CountGame(std::int64_t game, std::int32_t cardsLeft, std::int64_t strikes,
                      std::int32_t cycles, const DetailFilters& filters, GameTally& tally,
                      SelectedWins& wins) {
  if (cardsLeft == 0) {
    ++tally.Wins;
    tally.WinCycles += cycles;
    tally.StrikeSum += strikes;
    tally.MinStrikes = std::min(tally.MinStrikes, strikes);
    tally.MaxStrikes = std::max(tally.MaxStrikes, strikes);
    ++tally.Distribution[static_cast<std::size_t>(strikes)];
    if (wins.Count < kSavedDealSlots &&
        SelectForList(GameResult{true, 0, strikes, cycles}, filters))
      wins.Wins[wins.Count++] = SelectedWin{game, strikes, cycles};
  } else {
    ++tally.Losses;
    tally.LossCycles += cycles;
    if (cardsLeft < 10) ++tally.Moral;
  }
}

template <class Ops>
void PlayRangeByPasses(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  // Each game is dealt one game ahead: the next deal's draws and swaps (vector work, loads and
  // stores) run beside this game's passes (integer work), and a game's planes are read only
  // after its swaps' stores have long drained.
  alignas(32) DealPartners partners;
  alignas(32) DeckWords deck;
  std::uint32_t seed = SeedBeforeGame(range.RunSeed, range.FirstGame);
  std::int64_t nextGame = range.FirstGame;
  const auto dealNext = [&] {
    deck = kOrderedWords;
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
    PlaneGame play{Ops::Planes(deck.data())};
    dealNext();  // the last one, a deal past the range, is never played
    PlayPasses<Ops>(play, range.StrikeLimit);
    CountGame(game, play.CardsLeft, play.Strikes, play.Cycles, range.Filters, tally, wins);
  }
}

void PlayRangeCardByCard(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  RandomSource source{SeedBeforeGame(range.RunSeed, range.FirstGame)};
  const Deck ordered = OrderedDeck();
  const std::int64_t end = range.FirstGame + range.Count;
  for (std::int64_t game = range.FirstGame; game < end; ++game) {
    Deck deal = range.Deck == DeckKind::Uniform ? FairDeal(range.RunSeed, game)
                                                : Shuffle(ordered, source);
    const GameResult result = PlayGame(deal, range.StrikeLimit);
    CountGame(game, result.CardsLeft, result.Strikes, result.Cycles, range.Filters, tally, wins);
  }
}

// Each kernel plays into a tally of its own on the stack, so that threads share no hot lines.
template <void (*Play)(const GameRange&, GameTally&, SelectedWins&)>
void PlayIntoLocalTally(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  GameTally local;
  Play(range, local, wins);
  AddTally(tally, local);
}

VANTREL_FLATTEN void PlayPortable(const GameRange& range, GameTally& tally, SelectedWins& wins) {
  PlayRangeByPasses<PortableOps>(range, tally, wins);
}

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN void PlayAvx2(const GameRange& range, GameTally& tally,
                                                  SelectedWins& wins) {
  PlayRangeByPasses<Avx2Ops>(range, tally, wins);
}

VANTREL_TARGET_AVX2_PEXT VANTREL_FLATTEN void PlayAvx2Pext(const GameRange& range,
                                                           GameTally& tally, SelectedWins& wins) {
  PlayRangeByPasses<Avx2PextOps>(range, tally, wins);
}
#endif

}  // namespace

void AddTally(GameTally& into, const GameTally& from) {
  into.Wins += from.Wins;
  into.Losses += from.Losses;
  into.Moral += from.Moral;
  into.WinCycles += from.WinCycles;
  into.LossCycles += from.LossCycles;
  into.StrikeSum += from.StrikeSum;
  into.MinStrikes = std::min(into.MinStrikes, from.MinStrikes);
  into.MaxStrikes = std::max(into.MaxStrikes, from.MaxStrikes);
  for (int i = 0; i < kStrikeBuckets; ++i) into.Distribution[i] += from.Distribution[i];
}

void PlayGameRange(const GameRange& range, KernelIsa isa, GameTally& tally, SelectedWins& wins) {
  switch (isa) {
    case KernelIsa::CardByCard: return PlayIntoLocalTally<PlayRangeCardByCard>(range, tally, wins);
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2: return PlayIntoLocalTally<PlayAvx2>(range, tally, wins);
    case KernelIsa::Avx2Pext: return PlayIntoLocalTally<PlayAvx2Pext>(range, tally, wins);
#endif
    default: return PlayIntoLocalTally<PlayPortable>(range, tally, wins);
  }
}

}  // namespace vantrel
