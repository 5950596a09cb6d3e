#include "simulation/kernel/all_limits_play.h"

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/kernel_ops.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

template <class Ops>
AllLimitsGame PlayDeck(const Deck& deck) {
  alignas(32) DeckWords words{};
  for (int i = 0; i < kDeckSize; ++i) words[i] = static_cast<std::uint32_t>(deck[i]);
  AllLimitsGame game;
  PlayAllLimits<Ops>(Ops::Planes(words.data()), game);
  return game;
}

VANTREL_FLATTEN AllLimitsGame PlayPortable(const Deck& deck) { return PlayDeck<PortableOps>(deck); }

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN AllLimitsGame PlayAvx2(const Deck& deck) {
  return PlayDeck<Avx2Ops>(deck);
}

VANTREL_TARGET_AVX2_PEXT VANTREL_FLATTEN AllLimitsGame PlayAvx2Pext(const Deck& deck) {
  return PlayDeck<Avx2PextOps>(deck);
}
#endif

}  // namespace

AllLimitsGame PlayAllLimitsOf(const Deck& deck, KernelIsa isa) {
  switch (isa) {
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2:
      return PlayAvx2(deck);
    case KernelIsa::Avx2Pext:
      return PlayAvx2Pext(deck);
#endif
    default:
      return PlayPortable(deck);
  }
}

}  // namespace vantrel
