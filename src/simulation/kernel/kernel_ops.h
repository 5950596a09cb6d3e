#pragma once
// The three whole-pass kernels differ only in these steps; each set is compiled into its own
// entry points (see kernel_target.h).

#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/pair_pass_x86.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/kernel/row_deal_avx2.h"

namespace vantrel::kernel_detail {

// kTwoGamesAtOnce: whether a block's games are played two side by side, which pays where a
// pass is short enough for two chains to overlap. kDealsInRows: whether a block's legacy deals
// are dealt 32 at a time in byte rows (row_deal_avx2.h) rather than eight decks of words.
struct PortableOps {
  static constexpr bool kTwoGamesAtOnce = false;
  static constexpr bool kDealsInRows = false;
  static void ComputePartners(std::uint32_t seed, DealPartners& partners) {
    DealPartnersPortable(seed, partners);
  }
  static void FillOrdered(DeckWords& deck) { FillOrderedPortable(deck); }
  static RankPlanes Planes(const std::uint32_t* ranks) { return PlanesFromWordsPortable(ranks); }
  static void RemoveHits(RankPlanes& planes, std::uint64_t hits) {
    RemoveHitsOneByOne(planes, hits);
  }
};

#ifdef VANTREL_X86_KERNELS
struct Avx2Ops {
  static constexpr bool kTwoGamesAtOnce = false;
  static constexpr bool kDealsInRows = false;
  VANTREL_TARGET_AVX2 static void ComputePartners(std::uint32_t seed, DealPartners& partners) {
    DealPartnersAvx2(seed, partners);
  }
  VANTREL_TARGET_AVX2 static void FillOrdered(DeckWords& deck) { FillOrderedAvx2(deck); }
  VANTREL_TARGET_AVX2 static RankPlanes Planes(const std::uint32_t* ranks) {
    return PlanesFromWordsAvx2(ranks);
  }
  static void RemoveHits(RankPlanes& planes, std::uint64_t hits) {
    RemoveHitsOneByOne(planes, hits);
  }
};

struct Avx2PextOps {
  static constexpr bool kTwoGamesAtOnce = true;
  static constexpr bool kDealsInRows = true;
  VANTREL_TARGET_AVX2 static void DealRows(const RowSeeds& seeds, RowDeal& deal) {
    DealRowBlock(seeds, deal);
  }
  VANTREL_TARGET_AVX2 static RankPlanes PlanesOfBytes(const std::uint8_t* bytes) {
    return PlanesFromBytesAvx2(bytes);
  }
  VANTREL_TARGET_AVX2 static void ComputePartners(std::uint32_t seed, DealPartners& partners) {
    Avx2Ops::ComputePartners(seed, partners);
  }
  VANTREL_TARGET_AVX2 static void FillOrdered(DeckWords& deck) { Avx2Ops::FillOrdered(deck); }
  VANTREL_TARGET_AVX2 static RankPlanes Planes(const std::uint32_t* ranks) {
    return Avx2Ops::Planes(ranks);
  }
  VANTREL_TARGET_BMI2 static void RemoveHits(RankPlanes& planes, std::uint64_t hits) {
    RemoveHitsPext(planes, hits);
  }
#ifdef VANTREL_PAIR_LOOP_IN_ASSEMBLY
  template <class Cuts>
  VANTREL_TARGET_BMI2 static void PlayPair(LiveGame& a, LiveGame& b, GameWord over,
                                           PairCutContext* context) {
    PlayPairPext<Cuts>(a, b, over, context);
  }
#endif
};
#endif

}  // namespace vantrel::kernel_detail
