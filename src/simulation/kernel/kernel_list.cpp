#include "simulation/kernel/kernel_list.h"

#include <stdexcept>

#include "simulation/kernel/all_limits_range_play.h"
#include "simulation/kernel/kernel_ops.h"
#include "simulation/kernel/kernel_target.h"
#include "simulation/kernel/range_play.h"

#ifdef VANTREL_X86_KERNELS
#include "simulation/kernel/x86/avx2_ops.h"
#include "simulation/kernel/x86/pair_range_play.h"
#include "simulation/kernel/x86/wide_range_play.h"
#endif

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
VANTREL_STAMP_KERNEL_ENTRIES(avx2_pext, VANTREL_TARGET_AVX2_PEXT, Avx2PextOps,
                             PlayRangeSweepingAhead, PlayAllLimitsSweepingAhead)
#endif
// clang-format on

#undef VANTREL_STAMP_KERNEL_ENTRIES

#ifdef VANTREL_X86_KERNELS
// The wide kernel: ranges and every-limit games of its own (x86/wide_range_play.h). Eight seeds
// at a time and one game from a state lend the AVX2 + pext entries, which every processor with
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
#define VANTREL_X86_ENTRIES(name) (&name::kEntries)
#else
#define VANTREL_X86_ENTRIES(name) nullptr
#endif

// The rules card by card: the reference of the whole-pass kernels. It has no eight-at-once
// dealer nor all-limits game of its own and lends the portable ones.
namespace card_by_card {
constexpr KernelEntries kEntries{&PlayRangeCardByCard, &PlayAllLimitsCardByCard,
                                 portable::kEntries.DealEight, &PlayFrom,
                                 portable::kEntries.PlayAllLimits};
}

constexpr bool Always(const CpuFeatures&) { return true; }
constexpr bool Never(const CpuFeatures&) { return false; }

// Fastest first. pext is left out of the default on AMD processors before Zen 3, which run it in
// microcode: avx2 is faster there. The card-by-card reference is never the default.
constexpr KernelRecord kKernels[] = {
    {KernelIsa::Avx512, "avx512",
     "a processor with AVX-512 F, BW, VBMI and VBMI2 (and AVX2, BMI2 and POPCNT), and an "
     "operating system that saves the AVX-512 registers",
     [](const CpuFeatures& cpu) { return cpu.Avx512Kernel; }, Always, VANTREL_X86_ENTRIES(avx512)},
    {KernelIsa::Avx2Pext, "avx2+pext", "a processor with AVX2, BMI2 and POPCNT",
     [](const CpuFeatures& cpu) { return cpu.Avx2 && cpu.Bmi2 && cpu.Popcnt; },
     [](const CpuFeatures& cpu) { return !cpu.SlowPext; }, VANTREL_X86_ENTRIES(avx2_pext)},
    {KernelIsa::Avx2, "avx2", "a processor with AVX2 and POPCNT",
     [](const CpuFeatures& cpu) { return cpu.Avx2 && cpu.Popcnt; }, Always,
     VANTREL_X86_ENTRIES(avx2)},
    {KernelIsa::Portable, "portable", "", Always, Always, &portable::kEntries},
    {KernelIsa::CardByCard, "card-by-card", "", Always, Never, &card_by_card::kEntries},
};

#undef VANTREL_X86_ENTRIES

// A build compiled to assume more than x86-64 (say with -march=native) may use those
// instructions anywhere, the plain kernels included.
bool BuildAssumptionsHold([[maybe_unused]] const CpuFeatures& cpu) {
  bool hold = true;
#ifdef __AVX2__
  hold = hold && cpu.Avx2;
#endif
#ifdef __BMI2__
  hold = hold && cpu.Bmi2;
#endif
#ifdef __AVX512F__
  hold = hold && cpu.Avx512F;
#endif
  return hold;
}

}  // namespace

std::span<const KernelRecord> KernelList() { return kKernels; }

const KernelRecord* RecordOf(KernelIsa isa) {
  for (const KernelRecord& record : kKernels)
    if (record.Isa == isa) return &record;
  return nullptr;
}

bool KernelRunsOn(KernelIsa isa, const CpuFeatures& cpu) {
  const KernelRecord* record = RecordOf(isa);
  return record != nullptr && record->Entries != nullptr && BuildAssumptionsHold(cpu) &&
         record->RunsOn(cpu);
}

KernelIsa BestKernelOn(const CpuFeatures& cpu) {
  for (const KernelRecord& record : kKernels)
    if (KernelRunsOn(record.Isa, cpu) && record.ChosenOn(cpu)) return record.Isa;
  return KernelIsa::Portable;
}

std::string RefusalOn(KernelIsa isa, const CpuFeatures& cpu) {
  if (KernelRunsOn(isa, cpu)) return {};
  const KernelRecord* record = RecordOf(isa);
  std::string message =
      "the " + std::string(record ? record->Name : "unknown") + " kernel cannot run here: ";
  if (!BuildAssumptionsHold(cpu))
    return message + "this build was compiled for instructions that this processor lacks";
  if (record == nullptr || record->Needs.empty()) return message + "no such kernel";
  message += "it needs " + std::string(record->Needs);
  // Only the x86-64 kernels are left out of a build.
  if (record->Entries == nullptr) message += ", and this build has no x86-64 kernels";
  return message;
}

const KernelEntries& EntriesFor(KernelIsa isa) {
  const CpuFeatures& cpu = ThisProcessor();
  if (!KernelRunsOn(isa, cpu)) throw std::invalid_argument(RefusalOn(isa, cpu));
  return *RecordOf(isa)->Entries;
}

}  // namespace vantrel
