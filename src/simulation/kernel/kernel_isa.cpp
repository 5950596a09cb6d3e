#include "simulation/kernel/kernel_isa.h"

#include <stdexcept>
#include <string>

#include "simulation/kernel/kernel_target.h"

#ifdef VANTREL_X86_KERNELS
#include <cpuid.h>
#endif

namespace vantrel {

namespace {

#ifdef VANTREL_X86_KERNELS
bool HasAvx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"); }

bool PextIsFast() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return false;
  const bool amd = ebx == 0x68747541 && edx == 0x69746e65 && ecx == 0x444d4163;  // AuthenticAMD
  if (!amd) return true;
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  unsigned family = (eax >> 8) & 0xF;
  if (family == 0xF) family += (eax >> 20) & 0xFF;
  return family >= 0x19;  // Zen 3 and later
}

// AVX-512 F, BW, VBMI and VBMI2 from the processor's feature bits, and the zmm and mask registers
// saved by the operating system (XCR0 bits 1, 2 and 5 to 7): without that, the first zmm
// instruction faults even on a processor that has it. Read once: cpuid traps to the hypervisor
// in a virtual machine and costs microseconds.
bool ReadAvx512Kernel() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  const bool osSavesState = (ecx >> 27) & 1;  // OSXSAVE: xgetbv may be used
  const bool popcnt = (ecx >> 23) & 1;
  if (!osSavesState || !popcnt) return false;
  if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
  const bool avx2 = (ebx >> 5) & 1, bmi2 = (ebx >> 8) & 1;
  const bool f = (ebx >> 16) & 1, bw = (ebx >> 30) & 1;
  const bool vbmi = (ecx >> 1) & 1, vbmi2 = (ecx >> 6) & 1;
  if (!(avx2 && bmi2 && f && bw && vbmi && vbmi2)) return false;
  unsigned xcr0Low = 0, xcr0High = 0;
  asm volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
  constexpr unsigned kZmmState = 0xE6;  // SSE, AVX, opmask, upper halves of zmm0-15, zmm16-31
  return (xcr0Low & kZmmState) == kZmmState;
}

bool HasAvx512Kernel() {
  static const bool has = ReadAvx512Kernel();
  return has;
}

// A build compiled to assume more than x86-64 (say with -march=native) may use those
// instructions anywhere, the plain kernels included.
bool BuildAssumptionsHold() {
  bool hold = true;
#ifdef __AVX2__
  hold = hold && __builtin_cpu_supports("avx2");
#endif
#ifdef __BMI2__
  hold = hold && __builtin_cpu_supports("bmi2");
#endif
#ifdef __AVX512F__
  hold = hold && __builtin_cpu_supports("avx512f");
#endif
  return hold;
}
#else
bool BuildAssumptionsHold() { return true; }
#endif

}  // namespace

bool KernelIsaSupported(KernelIsa isa) {
  if (!BuildAssumptionsHold()) return false;
  switch (isa) {
    case KernelIsa::CardByCard:
    case KernelIsa::Portable:
      return true;
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2:
      return HasAvx2();
    case KernelIsa::Avx2Pext:
      return HasAvx2() && __builtin_cpu_supports("bmi2");
    case KernelIsa::Avx512:
      return HasAvx512Kernel();
#else
    case KernelIsa::Avx2:
    case KernelIsa::Avx2Pext:
    case KernelIsa::Avx512:
      return false;
#endif
  }
  return false;
}

void RequireKernelIsa(KernelIsa isa) {
  if (KernelIsaSupported(isa)) return;
  std::string message = "the " + std::string(KernelIsaName(isa)) + " kernel cannot run here: ";
  if (!BuildAssumptionsHold()) {
    throw std::invalid_argument(
        message + "this build was compiled for instructions that this processor lacks");
  }
  switch (isa) {
    case KernelIsa::Avx2:
      message += "it needs a processor with AVX2 and POPCNT";
      break;
    case KernelIsa::Avx2Pext:
      message += "it needs a processor with AVX2, BMI2 and POPCNT";
      break;
    case KernelIsa::Avx512:
      message +=
          "it needs a processor with AVX-512 F, BW, VBMI and VBMI2 (and AVX2, BMI2 and POPCNT), "
          "and an operating system that saves the AVX-512 registers";
      break;
    default:
      message += "no such kernel";
      break;
  }
#ifndef VANTREL_X86_KERNELS
  if (isa == KernelIsa::Avx2 || isa == KernelIsa::Avx2Pext || isa == KernelIsa::Avx512)
    message += ", and this build has no x86-64 kernels";
#endif
  throw std::invalid_argument(message);
}

KernelIsa BestKernelIsa() {
  static const KernelIsa best = [] {
#ifdef VANTREL_X86_KERNELS
    if (KernelIsaSupported(KernelIsa::Avx512)) return KernelIsa::Avx512;
    if (KernelIsaSupported(KernelIsa::Avx2Pext) && PextIsFast()) return KernelIsa::Avx2Pext;
    if (KernelIsaSupported(KernelIsa::Avx2)) return KernelIsa::Avx2;
#endif
    return KernelIsa::Portable;
  }();
  return best;
}

std::string_view KernelIsaName(KernelIsa isa) {
  switch (isa) {
    case KernelIsa::CardByCard:
      return "card-by-card";
    case KernelIsa::Portable:
      return "portable";
    case KernelIsa::Avx2:
      return "avx2";
    case KernelIsa::Avx2Pext:
      return "avx2+pext";
    case KernelIsa::Avx512:
      return "avx512";
  }
  return "unknown";
}

std::optional<KernelIsa> KernelIsaNamed(std::string_view name) {
  for (KernelIsa isa : kAllKernelIsas)
    if (KernelIsaName(isa) == name) return isa;
  return std::nullopt;
}

}  // namespace vantrel
