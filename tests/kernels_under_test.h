#pragma once
// The kernels this machine can run, for tests that try each of them. A kernel the processor
// cannot run is left out with a note on stderr, once per test program, so that a green run on
// such a machine says what it did not test.

#include <iostream>
#include <vector>

#include "simulation/kernel/kernel.h"

namespace vantrel {

inline std::vector<KernelIsa> SupportedKernels() {
  static const bool noted = [] {
    for (KernelIsa isa : AllKernelIsas())
      if (!KernelIsaSupported(isa))
        std::cerr << "note: this processor cannot run the " << KernelIsaName(isa)
                  << " kernel; the tests that try every kernel skip it\n";
    return true;
  }();
  (void)noted;
  std::vector<KernelIsa> kernels;
  for (KernelIsa isa : AllKernelIsas())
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
