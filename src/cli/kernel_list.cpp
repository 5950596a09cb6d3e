#include "cli/kernel_list.h"

#include "simulation/kernel/kernel_isa.h"

namespace vantrel {

bool AsksForKernelList(int argc, const char* const* argv) {
  return argc == 2 && argv[1] == kListKernelsFlag;
}

void PrintKernelsThisMachineRuns(std::ostream& out) {
  for (KernelIsa isa : kAllKernelIsas)
    if (KernelIsaSupported(isa)) out << KernelIsaName(isa) << '\n';
}

}  // namespace vantrel
