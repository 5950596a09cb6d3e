// The choice of a kernel on the processors users have, from their cpuid and xgetbv values: the
// AVX-512 processors among them cannot be emulated, so their choice is held here. Each
// processor's registers hold the bits it reports for what the choice reads (vendor, family,
// POPCNT, OSXSAVE, AVX2, BMI2, AVX-512 F, BW, VBMI and VBMI2, and the state the operating system
// saves); the bits nothing reads are left zero.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/kernel/kernel_testing.h"

namespace vantrel {
namespace {

constexpr std::uint32_t kPopcnt = 1u << 23, kOsxsave = 1u << 27, kAvx = 1u << 28;
constexpr std::uint32_t kAvx2 = 1u << 5, kBmi2 = 1u << 8, kF = 1u << 16, kBw = 1u << 30;
constexpr std::uint32_t kVbmi = 1u << 1, kVbmi2 = 1u << 6;
constexpr std::uint64_t kYmm = 0x7, kZmm = 0xE7;  // x87, SSE, AVX (and opmask, zmm)

CpuidValues Intel(std::uint32_t leaf1Eax, std::uint32_t leaf1Ecx, std::uint32_t leaf7Ebx,
                  std::uint32_t leaf7Ecx, std::uint64_t xcr0) {
  return {0x16, 0x756e6547, 0x49656e69, 0x6c65746e, leaf1Eax, leaf1Ecx, leaf7Ebx, leaf7Ecx, xcr0};
}

CpuidValues Amd(std::uint32_t leaf1Eax, std::uint32_t leaf1Ecx, std::uint32_t leaf7Ebx,
                std::uint32_t leaf7Ecx, std::uint64_t xcr0) {
  return {0x10, 0x68747541, 0x69746e65, 0x444d4163, leaf1Eax, leaf1Ecx, leaf7Ebx, leaf7Ecx, xcr0};
}

constexpr std::uint32_t kAvxOs = kPopcnt | kOsxsave | kAvx;

struct Processor {
  const char* Name;
  CpuidValues Values;
  KernelIsa Best;
  std::vector<KernelIsa> Refused;
};

const std::vector<Processor>& Processors() {
  using K = KernelIsa;
  static const std::vector<Processor> processors{
      // No AVX: the portable kernel.
      {"Nehalem",
       Intel(0x000106A5, kPopcnt, 0, 0, 0),
       K::Portable,
       {K::Avx2, K::Avx2Pext, K::Avx512}},
      {"Haswell", Intel(0x000306C3, kAvxOs, kAvx2 | kBmi2, 0, kYmm), K::Avx2Pext, {K::Avx512}},
      // AVX-512 F and BW without VBMI: the wide kernel needs byte permutes it lacks.
      {"Skylake-X",
       Intel(0x00050654, kAvxOs, kAvx2 | kBmi2 | kF | kBw, 0, kZmm),
       K::Avx2Pext,
       {K::Avx512}},
      {"Ice Lake",
       Intel(0x000606A6, kAvxOs, kAvx2 | kBmi2 | kF | kBw, kVbmi | kVbmi2, kZmm),
       K::Avx512,
       {}},
      {"Sapphire Rapids",
       Intel(0x000806F8, kAvxOs, kAvx2 | kBmi2 | kF | kBw, kVbmi | kVbmi2, kZmm | 0x60000),
       K::Avx512,
       {}},
      // An AVX-512 processor whose operating system does not save the zmm registers.
      {"Ice Lake, zmm not saved",
       Intel(0x000606A6, kAvxOs, kAvx2 | kBmi2 | kF | kBw, kVbmi | kVbmi2, kYmm),
       K::Avx2Pext,
       {K::Avx512}},
      // An AVX2 processor whose operating system saves no ymm registers either.
      {"Haswell, ymm not saved",
       Intel(0x000306C3, kAvxOs, kAvx2 | kBmi2, 0, 0x3),
       K::Portable,
       {K::Avx2, K::Avx2Pext, K::Avx512}},
      // Family 0x17: pext in microcode, so avx2+pext runs but avx2 is the choice.
      {"Zen 1", Amd(0x00800F11, kAvxOs, kAvx2 | kBmi2, 0, kYmm), K::Avx2, {K::Avx512}},
      {"Zen 2", Amd(0x00830F10, kAvxOs, kAvx2 | kBmi2, 0, kYmm), K::Avx2, {K::Avx512}},
      // Family 0x19: pext in hardware.
      {"Zen 3", Amd(0x00A20F10, kAvxOs, kAvx2 | kBmi2, 0, kYmm), K::Avx2Pext, {K::Avx512}},
      {"Zen 4",
       Amd(0x00A10F11, kAvxOs, kAvx2 | kBmi2 | kF | kBw, kVbmi | kVbmi2, kZmm),
       K::Avx512,
       {}},
      {"Zen 5",
       Amd(0x00B00F21, kAvxOs, kAvx2 | kBmi2 | kF | kBw, kVbmi | kVbmi2, kZmm),
       K::Avx512,
       {}},
  };
  return processors;
}

#ifdef VANTREL_X86_KERNELS
bool Refused(const Processor& p, KernelIsa isa) {
  for (KernelIsa refused : p.Refused)
    if (refused == isa) return true;
  return false;
}
#endif

TEST(KernelChoice, EachProcessorGetsItsKernelAndRefusesWhatItLacks) {
#if defined(__AVX2__) || defined(__BMI2__) || defined(__AVX512F__)
  GTEST_SKIP() << "this build assumes instructions that some of these processors lack";
#endif
  for (const Processor& p : Processors()) {
#ifdef VANTREL_X86_KERNELS
    EXPECT_EQ(KernelIsaName(BestKernelFor(p.Values)), KernelIsaName(p.Best)) << p.Name;
    for (KernelIsa isa : AllKernelIsas())
      EXPECT_EQ(KernelRunsFor(isa, p.Values), !Refused(p, isa))
          << p.Name << ", " << KernelIsaName(isa);
#else
    // Without the x86-64 kernels in the build, only the portable ones run anywhere.
    EXPECT_EQ(BestKernelFor(p.Values), KernelIsa::Portable) << p.Name;
    EXPECT_FALSE(KernelRunsFor(KernelIsa::Avx2, p.Values)) << p.Name;
#endif
  }
}

// With no cpuid at all (a processor other than x86-64), the portable kernels run and are chosen.
TEST(KernelChoice, NoCpuidMeansThePortableKernel) {
  const CpuidValues none;
  EXPECT_EQ(BestKernelFor(none), KernelIsa::Portable);
  EXPECT_TRUE(KernelRunsFor(KernelIsa::CardByCard, none));
  for (KernelIsa isa : {KernelIsa::Avx2, KernelIsa::Avx2Pext, KernelIsa::Avx512})
    EXPECT_FALSE(KernelRunsFor(isa, none)) << KernelIsaName(isa);
}

// The values this processor gives lead to the kernel the program chose, and to the same
// verdicts on each kernel.
TEST(KernelChoice, ThisProcessorsValuesGiveTheChoiceMade) {
  const CpuidValues here = ReadCpuid();
  EXPECT_EQ(BestKernelFor(here), BestKernelIsa());
  for (KernelIsa isa : AllKernelIsas())
    EXPECT_EQ(KernelRunsFor(isa, here), KernelIsaSupported(isa)) << KernelIsaName(isa);
}

}  // namespace
}  // namespace vantrel
