#pragma once
// Which instruction set the game kernels use, chosen once at run time from the CPU, so that one
// build runs on every x86-64 and still uses AVX2 and BMI2 where they exist.

#include <optional>
#include <string_view>

namespace vantrel {

enum class KernelIsa {
  CardByCard,  // the reference rules: Shuffle and PlayGame, card by card
  Portable,    // whole passes on bit planes, plain C++ on any architecture
  Avx2,        // AVX2 draws and planes; cards removed one at a time
  Avx2Pext,    // AVX2, and BMI2 pext to remove a pass's hits at once
  Avx512,      // AVX-512 F, BW, VBMI and VBMI2: 64 decks dealt at once, a pass in one register
};

inline constexpr KernelIsa kAllKernelIsas[] = {KernelIsa::CardByCard, KernelIsa::Portable,
                                               KernelIsa::Avx2, KernelIsa::Avx2Pext,
                                               KernelIsa::Avx512};

// Whether this build and this processor can run the kernel: its instructions are compiled in,
// the processor has them, and it has every instruction the whole build was compiled to assume.
bool KernelIsaSupported(KernelIsa isa);

// Throws std::invalid_argument, naming the kernel and what it needs, unless KernelIsaSupported:
// running it would stop the program on an illegal instruction.
void RequireKernelIsa(KernelIsa isa);

// The fastest supported kernel: AVX-512 where the processor has it, then AVX2 with pext. pext is
// left out on AMD processors before Zen 3, which run it in microcode.
KernelIsa BestKernelIsa();

std::string_view KernelIsaName(KernelIsa isa);

// The kernel of that name (KernelIsaName); nothing for a name of none.
std::optional<KernelIsa> KernelIsaNamed(std::string_view name);

}  // namespace vantrel
