#include "simulation/kernel/kernel_testing.h"

#include <cassert>

#include "simulation/kernel/kernel_list.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX512 VANTREL_FLATTEN void DealWide(std::uint32_t seed, const LaneSeeds& lanes,
                                                    WideDecks& decks) {
  WideDeal deal;
  DealWideBlock(seed, lanes, deal, decks);
}

VANTREL_TARGET_AVX512 VANTREL_FLATTEN void DealFairWide(std::uint32_t seed, std::int64_t first,
                                                        WideDecks& decks) {
  WideDeal deal;
  DealFairWideBlock(seed, first, deal, decks);
}

VANTREL_TARGET_AVX512 VANTREL_FLATTEN void PlayWide(const DeckBytes* decks, int count,
                                                    std::int32_t limit, GameWord* words) {
  PlayWideSideBySide<kWideSlots, NoCuts>(decks, count, OverAtLimit(limit),
                                         BlockOutcomes<NoCuts>{words}, [] {});
}

VANTREL_TARGET_AVX512 VANTREL_FLATTEN void PlayWideDealingAhead(const DeckBytes* decks, int count,
                                                                std::int32_t limit, GameWord* words,
                                                                bool fair, std::uint32_t seed,
                                                                std::int64_t nextFirst,
                                                                WideDecks& next) {
  WideDeal deal;
  WideSweep sweep;
  int firstPass = 0;
  if (fair)
    firstPass = DrawFairWidePartners(seed, nextFirst, deal);
  else
    DrawWidePartners(seed, kRunLanes, deal);
  FillOrderedRows<ByteRows512>(deal);
  StartRowSweeps(sweep, deal, firstPass);
  PlayWideBlockDealingAhead(decks, count, OverAtLimit(limit), BlockOutcomes<NoCuts>{words}, sweep,
                            deal);
  FinishRowSweeps(sweep, deal);
  TransposeWideRows(deal, next);
}
#endif

}  // namespace

KernelIsa BestKernelFor(const CpuidValues& values) { return BestKernelOn(FeaturesOf(values)); }

bool KernelRunsFor(KernelIsa isa, const CpuidValues& values) {
  return KernelRunsOn(isa, FeaturesOf(values));
}

void DealEightPlanes(KernelIsa isa, const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]) {
  EntriesFor(isa).DealEight(seeds, planes);
}

GameResult PlayFromByPasses(PassState& state, std::int32_t strikeLimit, KernelIsa isa) {
  const KernelEntries& entries = EntriesFor(isa);
  assert(state.CardsLeft >= 0 && state.CardsLeft <= kDeckSize);
  for (int i = 0; i < state.CardsLeft; ++i) assert(state.Cards[i] >= 1 && state.Cards[i] <= kRanks);
  return entries.PlayFromByPasses(state, strikeLimit);
}

AllLimitsGame PlayAllLimitsOf(const Deck& deck, KernelIsa isa) {
  return EntriesFor(isa).PlayAllLimits(deck);
}

#ifdef VANTREL_X86_KERNELS
void DealWideDecks(std::uint32_t seed, const LaneSeeds& lanes, WideDecks& decks) {
  RequireKernelIsa(KernelIsa::Avx512);
  DealWide(seed, lanes, decks);
}

void DealFairWideDecks(std::uint32_t seed, std::int64_t first, WideDecks& decks) {
  RequireKernelIsa(KernelIsa::Avx512);
  DealFairWide(seed, first, decks);
}

void PlayWideBlock(const DeckBytes* decks, int count, std::int32_t limit, GameWord* words) {
  RequireKernelIsa(KernelIsa::Avx512);
  PlayWide(decks, count, limit, words);
}

void PlayWideBlockDealingAhead(const DeckBytes* decks, int count, std::int32_t limit,
                               GameWord* words, bool fair, std::uint32_t seed,
                               std::int64_t nextFirst, WideDecks& next) {
  RequireKernelIsa(KernelIsa::Avx512);
  assert(count >= 1 && count <= kBlockGames && limit >= 1);
  PlayWideDealingAhead(decks, count, limit, words, fair, seed, nextFirst, next);
}
#endif

}  // namespace vantrel
