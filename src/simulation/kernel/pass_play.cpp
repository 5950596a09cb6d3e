#include "simulation/kernel/pass_play.h"

#include "simulation/kernel/kernel_ops.h"

namespace vantrel {

namespace {

using namespace kernel_detail;

template <class Ops>
GameResult PlayStateByPasses(PassState& state, std::int32_t strikeLimit) {
  alignas(32) DeckWords ranks{};
  for (int i = 0; i < state.CardsLeft; ++i) ranks[i] = static_cast<std::uint32_t>(state.Cards[i]);
  PlaneGame game{Ops::Planes(ranks.data()), state.CardsLeft, state.Call - 1,
                 state.Consecutive,         state.Strikes,   state.Cycles};
  PlayPasses<Ops>(game, strikeLimit);
  for (int i = 0; i < game.CardsLeft; ++i) state.Cards[i] = RankAt(game.Stock, i);
  state.CardsLeft = game.CardsLeft;
  state.Call = game.CallOffset + 1;
  state.Consecutive = game.Consecutive;
  state.Strikes = game.Strikes;
  state.Cycles = game.Cycles;
  return GameResult{game.CardsLeft == 0, game.CardsLeft, game.Strikes, game.Cycles};
}

VANTREL_FLATTEN GameResult PlayPortable(PassState& state, std::int32_t limit) {
  return PlayStateByPasses<PortableOps>(state, limit);
}

#ifdef VANTREL_X86_KERNELS
VANTREL_TARGET_AVX2 VANTREL_FLATTEN GameResult PlayAvx2(PassState& state, std::int32_t limit) {
  return PlayStateByPasses<Avx2Ops>(state, limit);
}

VANTREL_TARGET_AVX2_PEXT VANTREL_FLATTEN GameResult PlayAvx2Pext(PassState& state,
                                                                 std::int32_t limit) {
  return PlayStateByPasses<Avx2PextOps>(state, limit);
}
#endif

}  // namespace

GameResult PlayFromByPasses(PassState& state, std::int32_t strikeLimit, KernelIsa isa) {
  RequireKernelIsa(isa);
  switch (isa) {
#ifdef VANTREL_X86_KERNELS
    case KernelIsa::Avx2:
      return PlayAvx2(state, strikeLimit);
    case KernelIsa::Avx2Pext:
      return PlayAvx2Pext(state, strikeLimit);
#endif
    case KernelIsa::CardByCard:
      return PlayFrom(state, strikeLimit);
    default:
      return PlayPortable(state, strikeLimit);
  }
}

}  // namespace vantrel
