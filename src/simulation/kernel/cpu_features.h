#pragma once
// What the processor offers the kernels, from the values its cpuid and xgetbv instructions give.
// Reading them (x86/read_cpuid.cpp) is kept apart from what they mean, so that the choice of a
// kernel can be worked out from the values of any processor.

#include <cstdint>

namespace vantrel {

// The registers the kernels' checks read: leaf 0 (the highest leaf and the vendor), leaf 1 (the
// family, POPCNT and OSXSAVE), leaf 7 subleaf 0 (AVX2, BMI2 and AVX-512), and XCR0, the register
// state the operating system saves. All zero where there is no cpuid (not x86-64).
struct CpuidValues {
  std::uint32_t MaxLeaf = 0;
  std::uint32_t VendorEbx = 0, VendorEdx = 0, VendorEcx = 0;
  std::uint32_t Leaf1Eax = 0, Leaf1Ecx = 0;
  std::uint32_t Leaf7Ebx = 0, Leaf7Ecx = 0;
  std::uint64_t Xcr0 = 0;  // read only when OSXSAVE is set
};

struct CpuFeatures {
  bool Popcnt = false;
  bool Avx2 = false;  // and the operating system saves the ymm registers
  bool Bmi2 = false;
  // AVX-512 F, BW, VBMI and VBMI2, and the operating system saves the zmm and mask registers
  // (without that, the first zmm instruction faults even on a processor that has it).
  bool Avx512F = false;
  bool Avx512Kernel = false;
  bool SlowPext = false;  // AMD before Zen 3, which runs pext in microcode
};

CpuFeatures FeaturesOf(const CpuidValues& values);

// This processor's values; zero where there is no cpuid.
CpuidValues ReadCpuid();

// This processor's features, read once: cpuid traps to the hypervisor in a virtual machine and
// costs microseconds.
const CpuFeatures& ThisProcessor();

}  // namespace vantrel
