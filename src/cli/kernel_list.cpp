#include "cli/kernel_list.h"

#include <span>

#include "simulation/kernel/kernel.h"

namespace vantrel {

bool AsksForKernelList(int argc, const char* const* argv) {
  return argc == 2 && argv[1] == kListKernelsFlag;
}

void PrintKernelsThisMachineRuns(std::ostream& out) {
  // --help lists the kernels reference first, the list's reverse.
  const std::span<const KernelIsa> all = AllKernelIsas();
  for (auto isa = all.rbegin(); isa != all.rend(); ++isa)
    if (KernelIsaSupported(*isa)) out << KernelIsaName(*isa) << '\n';
}

}  // namespace vantrel
