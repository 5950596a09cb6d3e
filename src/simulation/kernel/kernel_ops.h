#pragma once
// The whole-pass kernels differ only in these steps; each set is compiled into its own entry
// points (kernel_list.cpp). The portable set is here, the x86-64 ones in x86/avx2_ops.h.

#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/rank_planes.h"

namespace vantrel::kernel_detail {

// kTwoGamesAtOnce: whether a block's games are played two side by side, which pays where a
// pass is short enough for two chains to overlap. kDealsInRows: whether a block's legacy deals
// are dealt 32 at a time in byte rows (x86/row_deal.h) rather than eight decks of words.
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

}  // namespace vantrel::kernel_detail
