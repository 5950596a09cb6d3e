#include "simulation/odds/odds_range.h"

#include <algorithm>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/rules/game_deal.h"
#include "simulation/rules/random_source.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

template <class Ops>
void PlayByPasses(const OddsRange& range, AllLimitsCounts& counts) {
  // As in PlayGameRange, each deal is dealt one game ahead so that its vector work runs beside
  // the passes of the game before.
  alignas(32) DealPartners partners;
  alignas(32) DeckWords deck;
  const OddsDeals& deals = range.Deals;
  const LcgJump step = deals.Exhaustive ? LcgJump{1, 1} : kDealJump;
  std::uint32_t seed = LegacyFirstSeed(deals, range.First);
  std::int64_t next = range.First;
  const auto dealNext = [&] {
    Ops::FillOrdered(deck);
    if (deals.Deck == DeckKind::Uniform) {
      FairShuffle(deck, deals.Seed, next++);
    } else {
      Ops::ComputePartners(seed, partners);
      seed = Advance(step, seed);
      ShuffleWords(deck, partners);
    }
  };
  dealNext();
  AllLimitsGame game;
  for (std::int64_t left = range.Count; left > 0;) {
    const std::int64_t games = std::min(left, kCutGames);
    for (std::int64_t i = 0; i < games; ++i) {
      const RankPlanes stock = Ops::Planes(deck.data());
      dealNext();  // the last one, a deal past the range, is never played
      PlayAllLimits<Ops>(stock, game);
      CountAllLimits(counts, game);
    }
    FlushCutWords(counts);
    left -= games;
  }
}

void PlayCardByCard(const OddsRange& range, OddsTally& tally) {
  for (std::int64_t deal = range.First; deal < range.First + range.Count; ++deal) {
    const Deck dealt = OddsDeal(range.Deals, deal);
    for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
      Deck cards = dealt;
      CountGame(tally.Limits[limit - 1], PlayGame(cards, limit));
    }
  }
}

VANTREL_FLATTEN void PlayPortable(const OddsRange& range, AllLimitsCounts& counts) {
  PlayByPasses<PortableOps>(range, counts);
}

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN void PlayAvx2(const OddsRange& range, AllLimitsCounts& counts) {
  PlayByPasses<Avx2Ops>(range, counts);
}

VANTREL_TARGET_AVX2_PEXT VANTREL_FLATTEN void PlayAvx2Pext(const OddsRange& range,
                                                           AllLimitsCounts& counts) {
  PlayByPasses<Avx2PextOps>(range, counts);
}
#endif

}  // namespace

std::uint32_t LegacyFirstSeed(const OddsDeals& deals, std::int64_t deal) {
  return deals.Exhaustive ? static_cast<std::uint32_t>(deal) : SeedBeforeGame(deals.Seed, deal);
}

Deck OddsDeal(const OddsDeals& deals, std::int64_t deal) {
  if (deals.Deck == DeckKind::Uniform) return FairDeal(deals.Seed, deal);
  RandomSource source{LegacyFirstSeed(deals, deal)};
  return Shuffle(OrderedDeck(), source);
}

void PlayOddsRange(const OddsRange& range, KernelIsa isa, OddsTally& tally) {
  if (isa == KernelIsa::CardByCard) return PlayCardByCard(range, tally);
  // Counts of their own on the stack (about 130 KB), so that threads share no hot lines.
  AllLimitsCounts counts;
  switch (isa) {
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2:
      PlayAvx2(range, counts);
      break;
    case KernelIsa::Avx2Pext:
      PlayAvx2Pext(range, counts);
      break;
#endif
    default:
      PlayPortable(range, counts);
      break;
  }
  AddAllLimitsCounts(tally, counts);
}

}  // namespace vantrel
