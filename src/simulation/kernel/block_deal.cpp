#include "simulation/kernel/block_deal.h"

#include "simulation/kernel/kernel_ops.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

template <class Ops>
void DealEightPlanesWith(const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]) {
  EightDeals deals;
  kernel_detail::DealEight<Ops>(seeds, deals);
  for (int d = 0; d < kDecksAtOnce; ++d) planes[d] = Ops::Planes(deals.Decks[d].data());
}

VANTREL_FLATTEN void DealPortable(const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]) {
  DealEightPlanesWith<PortableOps>(seeds, planes);
}

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN void DealAvx2(const EightSeeds& seeds,
                                                  RankPlanes (&planes)[kDecksAtOnce]) {
  DealEightPlanesWith<Avx2Ops>(seeds, planes);
}
#endif

}  // namespace

void DealEightPlanes(KernelIsa isa, const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]) {
  RequireKernelIsa(isa);
  switch (isa) {
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2:
    case KernelIsa::Avx2Pext:
      return DealAvx2(seeds, planes);
#endif
    default:
      return DealPortable(seeds, planes);
  }
}

}  // namespace vantrel
