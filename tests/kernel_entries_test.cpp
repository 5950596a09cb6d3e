#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kernels_under_test.h"
#include "simulation/kernel/kernel_list.h"
#include "simulation/kernel/kernel_testing.h"
#include "simulation/odds/odds_range.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {
namespace {

// A kernel that does not exist, and those this machine cannot run.
std::vector<KernelIsa> RefusedKernels() {
  std::vector<KernelIsa> refused{static_cast<KernelIsa>(99)};
  for (KernelIsa isa : AllKernelIsas())
    if (!KernelIsaSupported(isa)) refused.push_back(isa);
  return refused;
}

// Every call that runs kernel code checks the machine first: one that skipped the check would
// stop the program on an illegal instruction.
TEST(KernelEntries, EveryCallRefusesAKernelThisMachineCannotRun) {
  for (KernelIsa isa : RefusedKernels()) {
    const std::string name(KernelIsaName(isa));
    EXPECT_THROW(EntriesFor(isa), std::invalid_argument) << name;
    EXPECT_THROW(PlayAllLimitsOf(OrderedDeck(), isa), std::invalid_argument) << name;
    PassState state;
    state.Cards = OrderedDeck();
    EXPECT_THROW(PlayFromByPasses(state, 3, isa), std::invalid_argument) << name;
    EightSeeds seeds{1, 2, 3, 4, 5, 6, 7, 8};
    RankPlanes planes[kDecksAtOnce];
    EXPECT_THROW(DealEightPlanes(isa, seeds, planes), std::invalid_argument) << name;
    AllLimitsCounts counts;
    EXPECT_THROW(
        PlayAllLimitsRange(AllLimitsRange{DeckKind::Legacy, 1, false, 0, 0, 10}, isa, counts),
        std::invalid_argument)
        << name;
    OddsTally tally;
    EXPECT_THROW(PlayOddsRange(OddsRange{OddsDeals{}, 0, 10}, isa, tally), std::invalid_argument)
        << name;
    EXPECT_EQ(tally, OddsTally{}) << name;
  }
}

// A record stamped with an entry left out would hold a null pointer without a word from the
// compiler.
TEST(KernelEntries, EverySupportedKernelHasEveryEntry) {
  for (KernelIsa isa : SupportedKernels()) {
    const KernelEntries& entries = EntriesFor(isa);
    const std::string name(KernelIsaName(isa));
    EXPECT_NE(entries.PlayRange, nullptr) << name;
    EXPECT_NE(entries.PlayAllLimitsRange, nullptr) << name;
    EXPECT_NE(entries.DealEight, nullptr) << name;
    EXPECT_NE(entries.PlayFromByPasses, nullptr) << name;
    EXPECT_NE(entries.PlayAllLimits, nullptr) << name;
  }
}

// Each kernel has a record of its own: a line of the switch that returned another kernel's
// record would make the comparisons of kernels compare one kernel with itself.
TEST(KernelEntries, EachKernelHasItsOwnRangeEntry) {
  const std::vector<KernelIsa> kernels = SupportedKernels();
  for (std::size_t a = 0; a < kernels.size(); ++a)
    for (std::size_t b = a + 1; b < kernels.size(); ++b)
      EXPECT_NE(EntriesFor(kernels[a]).PlayRange, EntriesFor(kernels[b]).PlayRange)
          << KernelIsaName(kernels[a]) << " and " << KernelIsaName(kernels[b]);
}

}  // namespace
}  // namespace vantrel
