#pragma once
// The two-game loop of the pext kernel in x86-64 assembly. Written by hand because the compiler
// did not keep both games in registers: it moved a game's planes, word and entry through the
// stack on every pass (about a third of the loop's instructions). Here the two games' planes,
// entries and words are twelve registers and a pass needs two more: 22 instructions, and 8 more
// to note a cut, off the chain from one pass to the next. The pass is PlayPass (block_play.h)
// step by step; the tests hold both to the card-by-card rules.

#include <cstddef>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/x86/x86_target.h"

// The loop needs fourteen registers at once, more than a sanitizer or clang at -O0 leaves free;
// where the build has no assembly (VANTREL_X86_ASM, kernel_target.h) pairs are played by the C++
// loop of block_play.h.
#ifdef VANTREL_X86_ASM

namespace vantrel::kernel_detail {

// The offsets the loop is written with (a template may hold no more operands).
static_assert(offsetof(CallEntry, Next) == 64 && offsetof(CallEntry, AfterStrike) == 576,
              "the pass addresses the entry's tables at these offsets");
// The word after a hit is taken from the word after a strike, whose low half has one cycle and
// one strike more than the word before the pass at every count of cards but 0 (and a pass over
// none never hits): so the strike's table load runs beside the entry's, not before the hit's.
static_assert(kHitAddsToKept - static_cast<std::int64_t>(AfterStrikeAt(1) & 0xFFFFFFFF) == -320,
              "the hit's displacement from the word after a strike");
static_assert(offsetof(PairCutContext, CutsA) == 0 && offsetof(PairCutContext, CutsB) == 128,
              "the cut notes address the context at these offsets");

// clang-format off
// One pass of the game in planes P0..P3, entry E and word W; K and Y are scratch. The mask of
// misses is OR-ed in the order the planes' pext results arrive from the pass before.
#define VANTREL_PAIR_PASS(P0, P1, P2, P3, E, W)                                \
  "mov (%[" E "]), %[k]\n\t"                  /* the misses: the planes against the calls */ \
  "xor %[" P0 "], %[k]\n\t"                                                    \
  "mov 8(%[" E "]), %[y]\n\t"                                                  \
  "xor %[" P1 "], %[y]\n\t"                                                    \
  "or %[y], %[k]\n\t"                                                          \
  "mov 16(%[" E "]), %[y]\n\t"                                                 \
  "xor %[" P2 "], %[y]\n\t"                                                    \
  "or %[y], %[k]\n\t"                                                          \
  "mov 24(%[" E "]), %[y]\n\t"                                                 \
  "xor %[" P3 "], %[y]\n\t"                                                    \
  "or %[y], %[k]\n\t"                                                          \
  "popcnt %[k], %[y]\n\t"                     /* y: the cards kept, and 64 - n past them */ \
  "pext %[k], %[" P0 "], %[" P0 "]\n\t"       /* the hits leave the stock */   \
  "pext %[k], %[" P1 "], %[" P1 "]\n\t"                                        \
  "pext %[k], %[" P2 "], %[" P2 "]\n\t"                                        \
  "pext %[k], %[" P3 "], %[" P3 "]\n\t"                                        \
  "movzbl %b[" W "], %k[k]\n\t"               /* k: the cards before the pass */ \
  "add 576(%[" E "],%[k],8), %[" W "]\n\t"    /* W: the word after a strike */ \
  "mov 64(%[" E "],%[k],8), %[" E "]\n\t"     /* E = E->Next[cards] */         \
  "lea -320(%[" W "],%[y]), %k[k]\n\t"        /* k: the word after a hit */    \
  "cmp $64, %[y]\n\t"                                                          \
  "cmovne %[k], %[" W "]\n\t"

// Notes the cut of word W in the cuts at CUTS (an offset from the cut context): the smaller of
// W and the word at W's streak.
#define VANTREL_PAIR_CUT(W, CUTS)                                              \
  "rorx $32, %[" W "], %[k]\n\t"                                               \
  "and $15, %k[k]\n\t"                        /* k: the streak */              \
  "mov %[context], %[y]\n\t"                                                   \
  "lea " CUTS "(%[y],%[k],8), %[y]\n\t"       /* y: its cut */                 \
  "mov (%[y]), %[k]\n\t"                                                       \
  "cmp %[" W "], %[k]\n\t"                                                     \
  "cmova %[" W "], %[k]\n\t"                                                   \
  "mov %[k], (%[y])\n\t"

// After a pass of each game: on to the next pair of passes unless one of the two is over.
#define VANTREL_PAIR_NEXT                                                      \
  "cmp %[over], %[aw]\n\t"                                                     \
  "jae 2f\n\t"                                                                 \
  "cmp %[over], %[bw]\n\t"                                                     \
  "jb 1b\n\t"                                                                  \
  "2:"
// clang-format on

// Plays a pass of each game until one of them (or both) is over; with cuts, into
// context.CutsA and context.CutsB.
template <class Cuts>
VANTREL_TARGET_BMI2 inline void PlayPairPext(LiveGame& a, LiveGame& b, GameWord over,
                                             PairCutContext* context) {
  std::uint64_t a0 = a.Stock.Bit[0], a1 = a.Stock.Bit[1], a2 = a.Stock.Bit[2], a3 = a.Stock.Bit[3];
  std::uint64_t b0 = b.Stock.Bit[0], b1 = b.Stock.Bit[1], b2 = b.Stock.Bit[2], b3 = b.Stock.Bit[3];
  const CallEntry* ae = a.Entry;
  const CallEntry* be = b.Entry;
  GameWord aw = a.Word, bw = b.Word;
  std::uint64_t k, y;
  if constexpr (Cuts::kNotes) {
    // clang-format off
    asm("1:\n\t"
        VANTREL_PAIR_PASS("a0", "a1", "a2", "a3", "ae", "aw") VANTREL_PAIR_CUT("aw", "0")
        VANTREL_PAIR_PASS("b0", "b1", "b2", "b3", "be", "bw") VANTREL_PAIR_CUT("bw", "128")
        VANTREL_PAIR_NEXT
        // clang-format on
        : [a0] "+r"(a0), [a1] "+r"(a1), [a2] "+r"(a2), [a3] "+r"(a3), [ae] "+r"(ae), [aw] "+r"(aw),
          [b0] "+r"(b0), [b1] "+r"(b1), [b2] "+r"(b2), [b3] "+r"(b3), [be] "+r"(be), [bw] "+r"(bw),
          [k] "=&r"(k), [y] "=&r"(y)
        : [over] "m"(over), [context] "m"(context)
        : "cc", "memory");
  } else {
    // clang-format off
    asm("1:\n\t"
        VANTREL_PAIR_PASS("a0", "a1", "a2", "a3", "ae", "aw")
        VANTREL_PAIR_PASS("b0", "b1", "b2", "b3", "be", "bw")
        VANTREL_PAIR_NEXT
        // clang-format on
        : [a0] "+r"(a0), [a1] "+r"(a1), [a2] "+r"(a2), [a3] "+r"(a3), [ae] "+r"(ae), [aw] "+r"(aw),
          [b0] "+r"(b0), [b1] "+r"(b1), [b2] "+r"(b2), [b3] "+r"(b3), [be] "+r"(be), [bw] "+r"(bw),
          [k] "=&r"(k), [y] "=&r"(y)
        : [over] "m"(over)
        : "cc");
    (void)context;
  }
  a = LiveGame{{{a0, a1, a2, a3}}, ae, aw};
  b = LiveGame{{{b0, b1, b2, b3}}, be, bw};
}

#undef VANTREL_PAIR_PASS
#undef VANTREL_PAIR_CUT
#undef VANTREL_PAIR_NEXT

}  // namespace vantrel::kernel_detail

#endif
