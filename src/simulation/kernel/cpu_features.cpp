#include "simulation/kernel/cpu_features.h"

namespace vantrel {

namespace {

constexpr bool Bit(std::uint64_t word, int bit) { return (word >> bit) & 1; }

// "AuthenticAMD" in the order leaf 0 gives it: ebx, edx, ecx.
constexpr std::uint32_t kAmdEbx = 0x68747541, kAmdEdx = 0x69746e65, kAmdEcx = 0x444d4163;

constexpr std::uint64_t kYmmState = 0x06;  // SSE and AVX
constexpr std::uint64_t kZmmState = 0xE6;  // and opmask, upper halves of zmm0-15, zmm16-31

}  // namespace

CpuFeatures FeaturesOf(const CpuidValues& v) {
  CpuFeatures f;
  if (v.MaxLeaf < 1) return f;
  const bool osSavesState = Bit(v.Leaf1Ecx, 27);  // OSXSAVE: xgetbv may be used
  const std::uint64_t saved = osSavesState ? v.Xcr0 : 0;
  const bool ymm = (saved & kYmmState) == kYmmState;
  const bool zmm = (saved & kZmmState) == kZmmState;
  f.Popcnt = Bit(v.Leaf1Ecx, 23);
  const std::uint32_t ebx7 = v.MaxLeaf >= 7 ? v.Leaf7Ebx : 0;
  const std::uint32_t ecx7 = v.MaxLeaf >= 7 ? v.Leaf7Ecx : 0;
  const bool avx2 = Bit(ebx7, 5), f512 = Bit(ebx7, 16), bw = Bit(ebx7, 30);
  const bool vbmi = Bit(ecx7, 1), vbmi2 = Bit(ecx7, 6);
  f.Avx2 = avx2 && ymm;
  f.Bmi2 = Bit(ebx7, 8);
  f.Avx512F = f512 && zmm;
  f.Avx512Kernel = f.Popcnt && avx2 && f.Bmi2 && f512 && bw && vbmi && vbmi2 && zmm;
  const bool amd = v.VendorEbx == kAmdEbx && v.VendorEdx == kAmdEdx && v.VendorEcx == kAmdEcx;
  std::uint32_t family = (v.Leaf1Eax >> 8) & 0xF;
  if (family == 0xF) family += (v.Leaf1Eax >> 20) & 0xFF;
  f.SlowPext = amd && family < 0x19;  // 0x19: Zen 3 and later
  return f;
}

const CpuFeatures& ThisProcessor() {
  static const CpuFeatures features = FeaturesOf(ReadCpuid());
  return features;
}

}  // namespace vantrel
