#pragma once
// The steps of the two AVX2 kernels (see kernel_ops.h): avx2, and avx2+pext, which also deals a
// block's games, legacy or fair, in byte rows, plays two games side by side and removes a pass's
// hits by pext, in assembly where the build allows it (pair_pass.h).

#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/kernel/x86/avx2_draws.h"
#include "simulation/kernel/x86/avx2_planes.h"
#include "simulation/kernel/x86/fair_row_deal.h"
#include "simulation/kernel/x86/pair_pass.h"
#include "simulation/kernel/x86/row_deal.h"
#include "simulation/kernel/x86/x86_target.h"

namespace vantrel::kernel_detail {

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
  VANTREL_TARGET_AVX2 static void DealFairRows(std::uint32_t seed, std::int64_t first,
                                               RowDeal& deal) {
    DealFairRowBlock(seed, first, deal);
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
#ifdef VANTREL_X86_ASM
  template <class Cuts>
  VANTREL_TARGET_BMI2 static void PlayPair(LiveGame& a, LiveGame& b, GameWord over,
                                           PairCutContext* context) {
    PlayPairPext<Cuts>(a, b, over, context);
  }
#endif
};

}  // namespace vantrel::kernel_detail
