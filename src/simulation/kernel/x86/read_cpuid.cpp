#include "simulation/kernel/cpu_features.h"
#include "simulation/kernel/kernel_target.h"

#ifdef VANTREL_X86_KERNELS
#include <cpuid.h>
#endif

namespace vantrel {

#ifdef VANTREL_X86_KERNELS
CpuidValues ReadCpuid() {
  CpuidValues v;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(0, eax, ebx, ecx, edx);
  v.MaxLeaf = eax;
  v.VendorEbx = ebx;
  v.VendorEdx = edx;
  v.VendorEcx = ecx;
  if (v.MaxLeaf >= 1) {
    __cpuid(1, eax, ebx, ecx, edx);
    v.Leaf1Eax = eax;
    v.Leaf1Ecx = ecx;
  }
  if (v.MaxLeaf >= 7) {
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    v.Leaf7Ebx = ebx;
    v.Leaf7Ecx = ecx;
  }
  if ((v.Leaf1Ecx >> 27) & 1) {  // OSXSAVE: xgetbv may be used
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    v.Xcr0 = low | static_cast<std::uint64_t>(high) << 32;
  }
  return v;
}
#else
CpuidValues ReadCpuid() { return {}; }
#endif

}  // namespace vantrel
