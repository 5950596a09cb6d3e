#pragma once
// The kernels this machine can run, for tests that try each of them.

#include <vector>

#include "simulation/kernel/kernel_isa.h"

namespace vantrel {

inline std::vector<KernelIsa> SupportedKernels() {
  std::vector<KernelIsa> kernels;
  for (KernelIsa isa : kAllKernelIsas)
    if (KernelIsaSupported(isa)) kernels.push_back(isa);
  return kernels;
}

// Those that play whole passes, the card-by-card reference left out.
inline std::vector<KernelIsa> WholePassKernels() {
  std::vector<KernelIsa> kernels;
  for (KernelIsa isa : SupportedKernels())
    if (isa != KernelIsa::CardByCard) kernels.push_back(isa);
  return kernels;
}

}  // namespace vantrel
