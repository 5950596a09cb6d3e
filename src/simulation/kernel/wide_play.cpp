#include "simulation/kernel/wide_play.h"

#include "simulation/kernel/kernel_isa.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX512 VANTREL_FLATTEN void PlayWide(const DeckBytes* decks, int count,
                                                    std::int32_t limit, GameWord* words) {
  PlayWideSideBySide<3, NoCuts>(decks, count, OverAtLimit(limit), BlockOutcomes<NoCuts>{words},
                                [] {});
}

#endif

}  // namespace

void PlayWideBlock([[maybe_unused]] const DeckBytes* decks, [[maybe_unused]] int count,
                   [[maybe_unused]] std::int32_t limit, [[maybe_unused]] GameWord* words) {
  RequireKernelIsa(KernelIsa::Avx512);
#ifdef VANTREL_X86_KERNELS
  PlayWide(decks, count, limit, words);
#endif
}

}  // namespace vantrel
