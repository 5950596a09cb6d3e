#include "simulation/kernel/wide_deal.h"

#include "simulation/kernel/kernel_isa.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX512 VANTREL_FLATTEN void DealWide(std::uint32_t seed, const LaneSeeds& lanes,
                                                    WideDecks& decks) {
  WideDeal deal;
  DealWideBlock(seed, lanes, deal, decks);
}
#endif

}  // namespace

void DealWideDecks([[maybe_unused]] std::uint32_t seed, [[maybe_unused]] const LaneSeeds& lanes,
                   [[maybe_unused]] WideDecks& decks) {
  RequireKernelIsa(KernelIsa::Avx512);
#ifdef VANTREL_X86_KERNELS
  DealWide(seed, lanes, decks);
#endif
}

}  // namespace vantrel
