#include "simulation/kernel/kernel_entries.h"

#include "simulation/kernel/all_limits_range_play.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/kernel/kernel_target.h"
#include "simulation/kernel/range_play.h"
#include "simulation/kernel/wide_range_play.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

// The entries of one instruction set in a namespace `name`: each compiled for `target` with
// `Ops`, and flattened so that the plain C++ they call comes out once for that target.
// `RangeBody` and `AllLimitsBody` are the ways PlayGameRange and PlayAllLimitsRange deal and play
// on that set (see range_play.h and all_limits_range_play.h).
// clang-format off
#define VANTREL_STAMP_KERNEL_ENTRIES(name, target, Ops, RangeBody, AllLimitsBody)                \
  namespace name {                                                                               \
  target VANTREL_FLATTEN void PlayRange(const GameRange& range, GameTally& tally,                \
                                        SelectedWins& wins) {                                    \
    RangeBody<Ops>(range, tally, wins);                                                          \
  }                                                                                              \
  target VANTREL_FLATTEN void PlayAllLimitsRange(const AllLimitsRange& range,                    \
                                                 AllLimitsCounts& counts) {                      \
    AllLimitsBody<Ops>(range, counts);                                                           \
  }                                                                                              \
  target VANTREL_FLATTEN void DealEight(const EightSeeds& seeds,                                 \
                                        RankPlanes (&planes)[kDecksAtOnce]) {                    \
    DealEightPlanesWith<Ops>(seeds, planes);                                                     \
  }                                                                                              \
  target VANTREL_FLATTEN GameResult PlayFromByPasses(PassState& state, std::int32_t limit) {     \
    return PlayStateByPasses<Ops>(state, limit);                                                 \
  }                                                                                              \
  target VANTREL_FLATTEN AllLimitsGame PlayAllLimits(const Deck& deck) {                         \
    return PlayDeckAllLimits<Ops>(deck);                                                         \
  }                                                                                              \
  constexpr KernelEntries kEntries{&PlayRange, &PlayAllLimitsRange, &DealEight,                  \
                                   &PlayFromByPasses, &PlayAllLimits};                           \
  }

// One line per instruction set.
VANTREL_STAMP_KERNEL_ENTRIES(portable, VANTREL_TARGET_PORTABLE, PortableOps, PlayRangeInBlocks,
                             PlayAllLimitsInBlocks)
#ifdef VANTREL_X86_KERNELS
VANTREL_STAMP_KERNEL_ENTRIES(avx2, VANTREL_TARGET_AVX2, Avx2Ops, PlayRangeDealingAhead,
                             PlayAllLimitsDealingAhead)
VANTREL_STAMP_KERNEL_ENTRIES(avx2_pext, VANTREL_TARGET_AVX2_PEXT, Avx2PextOps, PlayRangeInBlocks,
                             PlayAllLimitsInBlocks)
#endif
// clang-format on

#undef VANTREL_STAMP_KERNEL_ENTRIES

#ifdef VANTREL_X86_KERNELS
// The wide kernel: ranges and every-limit games of its own (wide_range_play.h). Eight seeds at
// a time and one game from a state lend the AVX2 + pext entries, which every processor with
// AVX-512 F, BW, VBMI and VBMI2 runs.
namespace avx512 {
VANTREL_TARGET_AVX512 VANTREL_FLATTEN void PlayRange(const GameRange& range, GameTally& tally,
                                                     SelectedWins& wins) {
  PlayRangeWide(range, tally, wins);
}
VANTREL_TARGET_AVX512 VANTREL_FLATTEN void PlayAllLimitsRange(const AllLimitsRange& range,
                                                              AllLimitsCounts& counts) {
  PlayAllLimitsWide(range, counts);
}
VANTREL_TARGET_AVX512 VANTREL_FLATTEN AllLimitsGame PlayAllLimits(const Deck& deck) {
  return PlayDeckAllLimitsWide(deck);
}
constexpr KernelEntries kEntries{&PlayRange, &PlayAllLimitsRange, avx2_pext::kEntries.DealEight,
                                 avx2_pext::kEntries.PlayFromByPasses, &PlayAllLimits};
}  // namespace avx512
#endif

// The rules card by card: the reference of the whole-pass kernels. It has no eight-at-once
// dealer nor all-limits game of its own and lends the portable ones.
namespace card_by_card {
constexpr KernelEntries kEntries{&PlayRangeCardByCard, &PlayAllLimitsCardByCard,
                                 portable::kEntries.DealEight, &PlayFrom,
                                 portable::kEntries.PlayAllLimits};
}

}  // namespace

const KernelEntries& EntriesFor(KernelIsa isa) {
  RequireKernelIsa(isa);
  switch (isa) {
    case KernelIsa::CardByCard:
      return card_by_card::kEntries;
    case KernelIsa::Portable:
      return portable::kEntries;
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2:
      return avx2::kEntries;
    case KernelIsa::Avx2Pext:
      return avx2_pext::kEntries;
    case KernelIsa::Avx512:
      return avx512::kEntries;
#endif
    default:
      break;
  }
  return portable::kEntries;  // not reached: RequireKernelIsa refuses a kernel not built here
}

}  // namespace vantrel
