#pragma once
// The two-game loop of the pext kernel in x86-64 assembly. Written by hand because the compiler
// did not keep both games in registers: it moved a game's planes, word and entry through the
// stack on every pass (about a third of the loop's instructions). Here the two games' planes,
// entries and words are twelve registers and a pass needs two more: 22 instructions, and 8 more
// to note a cut, off the chain from one pass to the next. The pass is PlayPass (block_play.h)
// step by step; the tests hold both to the card-by-card rules.
//
// The loop of the run and the odds also sweeps the next block's deal in byte rows
// (byte_row_deal.h) beside the passes (PlayBlockPextSweeping): the passes wait on pext and on each
// other and leave the vector units idle, and the sweeps are vector work alone, so three rows after
// each round cost little more than the round. The sweep's twelve registers stay in ymm0-11 for a
// whole block, so the loop itself starts each slot's next game and turns the sweep when its rows
// run out: left to C++ at each game's end, the registers went through memory and back, and the run
// was no faster.

#include <cstddef>
#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/block_play.h"
#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/x86/byte_row_deal.h"
#include "simulation/kernel/x86/row_deal.h"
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

// The rows of a block dealt ahead in bytes (byte_row_deal.h) as the sweeping pair loop reaches
// them: a row's number (every byte the row's index) lies at a fixed distance from the row.
struct AheadRowDeal {
  alignas(32) std::uint8_t Partners[kDrawsPerDeal][kRowLanes];  // [draw][lane]
  alignas(32) std::uint8_t Rows[64][kRowLanes];                 // [position][lane]; 52..63 zero
  alignas(32) std::uint8_t Numbers[64][kRowLanes];              // [r]: every byte r
  alignas(32) std::uint8_t Decks[kRowLanes][64];  // [lane][position]; zero past the cards
};

inline void StartAheadRowDeal(AheadRowDeal& deal) {
  for (int r = 0; r < 64; ++r)
    for (int lane = 0; lane < kRowLanes; ++lane)
      deal.Numbers[r][lane] = static_cast<std::uint8_t>(r);
}

static_assert(offsetof(AheadRowDeal, Numbers) - offsetof(AheadRowDeal, Rows) == 2048,
              "the sweeping loop finds a row's number at this distance");

// Rows of the next block's sweeps that the sweeping loop takes after each round of passes: more
// rows reach further into the sweeps when games are short, fewer cost less when they are long
// (two, three and four measured in docs/speed.md).
inline constexpr int kPairSweepRows = 3;

// The sweeps of a deal as the sweeping loop steps through them (byte_row_deal.h), its partners
// addressed from the rows' start, as the loop's record lays them out.
inline constexpr int kPartnersBeforeRows =
    static_cast<int>(offsetof(AheadRowDeal, Rows) - offsetof(AheadRowDeal, Partners));
alignas(64) inline constexpr SweepSchedule kSweepSchedule = MakeSweepSchedule(kRowLanes,
                                                                              kPartnersBeforeRows,
                                                                              kPairSweepRows);

// What the sweeping loop reads and writes in memory, one operand (a template may hold no more),
// at the offsets of the static_assert below: the limit's word; the cursor (the next row to
// sweep) and its bound (the schedule's Last); where the steps' registers are kept between calls
// (partners, own cards, cards taken), loaded at the start and stored at the end; the block's
// stocks and words, the games in the two slots and the next to start, the block's count and
// the first call entry; the sweep under way, the schedule's end and the sweep the next deal
// starts from; the rows of the deal under way and of the block's last deal, and whether all
// are swept.
struct PairSweepMemory {
  GameWord Over;
  std::uint8_t* Cursor;
  const std::uint8_t* Last;
  ByteRows256::Row* Registers;
  const RankPlanes* Stocks;
  GameWord* Words;
  std::int64_t GameA;
  std::int64_t GameB;
  std::int64_t Next;
  std::int64_t Count;
  const CallEntry* FirstEntry;
  const SweepStepOffsets* Sweep;
  const SweepStepOffsets* SweepsEnd;
  const SweepStepOffsets* FirstSweep;
  std::uint8_t* Rows;
  std::uint8_t* LastRows;
  std::int64_t Done;
  PairCutContext* Cuts;
  AllLimitsGame* Games;
  const GameWord* NoCuts;  // four kNoCut
};

static_assert(
    offsetof(PairSweepMemory, Over) == 0 && offsetof(PairSweepMemory, Cursor) == 8 &&
        offsetof(PairSweepMemory, Last) == 16 && offsetof(PairSweepMemory, Registers) == 24 &&
        offsetof(PairSweepMemory, Stocks) == 32 && offsetof(PairSweepMemory, Words) == 40 &&
        offsetof(PairSweepMemory, GameA) == 48 && offsetof(PairSweepMemory, GameB) == 56 &&
        offsetof(PairSweepMemory, Next) == 64 && offsetof(PairSweepMemory, Count) == 72 &&
        offsetof(PairSweepMemory, FirstEntry) == 80 && offsetof(PairSweepMemory, Sweep) == 88 &&
        offsetof(PairSweepMemory, SweepsEnd) == 96 &&
        offsetof(PairSweepMemory, FirstSweep) == 104 && offsetof(PairSweepMemory, Rows) == 112 &&
        offsetof(PairSweepMemory, LastRows) == 120 && offsetof(PairSweepMemory, Done) == 128 &&
        offsetof(PairSweepMemory, Cuts) == 136 && offsetof(PairSweepMemory, Games) == 144 &&
        offsetof(PairSweepMemory, NoCuts) == 152,
    "the sweeping loop addresses its memory at these offsets");
static_assert(sizeof(SweepStepOffsets) == 16 && offsetof(SweepStepOffsets, Low) == 4 &&
                  offsetof(SweepStepOffsets, Partners) == 8 &&
                  offsetof(SweepStepOffsets, Last) == 12,
              "the sweeping loop reads the schedule at these offsets");
static_assert(sizeof(AheadRowDeal) == 11136 && sizeof(RankPlanes) == 32 && kDeckSize == 52,
              "the sweeping loop steps through deals and stocks, and starts games, at these sizes");
static_assert(sizeof(AllLimitsGame) == 144 && offsetof(AllLimitsGame, LongestStreak) == 0 &&
                  offsetof(AllLimitsGame, Cut) == 8 && offsetof(AllLimitsGame, Final) == 136,
              "the sweeping loop keeps an every-limit game at these offsets");
static_assert(offsetof(RowSweep<ByteRows256>, Own) == 128 &&
                  offsetof(RowSweep<ByteRows256>, Taken) == 256,
              "the steps' registers are kept in the order of a sweep's");

// clang-format off
// One row of the sweep read ROW bytes from FROM and written ROW bytes from TO, its number NUMBER
// bytes from FROM: the four steps of SweepRow (byte_row_deal.h). The steps' partners are in
// ymm0-3, their own cards in ymm4-7, the cards they take in ymm8-11; the row in ymm13, its
// number in ymm14, a step's lanes in ymm15.
#define VANTREL_SWEEP_STEP(P, O, T)                                            \
  "vpcmpeqb %%ymm14, %%" P ", %%ymm15\n\t"                                    \
  "vpblendvb %%ymm15, %%ymm13, %%" T ", %%" T "\n\t"                          \
  "vpblendvb %%ymm15, %%" O ", %%ymm13, %%ymm13\n\t"
#define VANTREL_SWEEP_ROW(ROW, NUMBER, FROM, TO)                               \
  "vmovdqa " ROW "(%[" FROM "]), %%ymm13\n\t"                                 \
  "vmovdqa " NUMBER "(%[" FROM "]), %%ymm14\n\t"                              \
  VANTREL_SWEEP_STEP("ymm0", "ymm4", "ymm8")                                   \
  VANTREL_SWEEP_STEP("ymm1", "ymm5", "ymm9")                                   \
  VANTREL_SWEEP_STEP("ymm2", "ymm6", "ymm10")                                  \
  VANTREL_SWEEP_STEP("ymm3", "ymm7", "ymm11")                                  \
  "vmovdqa %%ymm13, " ROW "(%[" TO "])\n\t"

// After a round of passes: the next three rows of the sweep, or, when fewer are left, its turn
// (5f, after the loop).
#define VANTREL_SWEEP_ROUND                                                    \
  "mov 8+%[memory], %[k]\n\t"                /* k: the cursor */              \
  "cmp 16+%[memory], %[k]\n\t"                                                \
  "ja 5f\n\t"                                                                 \
  "6:\n\t"                                                                    \
  "lea 96(%[k]), %[y]\n\t"                                                    \
  "mov %[y], 8+%[memory]\n\t"                                                 \
  VANTREL_SWEEP_ROW("0", "2048", "k", "k") VANTREL_SWEEP_ROW("32", "2080", "k", "k") \
  VANTREL_SWEEP_ROW("64", "2112", "k", "k")

// The sweep's turn, with the cursor in k: the rows the rounds left, its end (each step's card to
// its position), and the next sweep begun as BeginRowSweep does, its rows taken by the round (6b);
// on to the next deal after a deal's last sweep, or, after the block's last, Done and the loop's
// end. A sweep with no rows below it ends at once.
#define VANTREL_SWEEP_TURN                                                     \
  "5:\n\t"                                                                    \
  "mov 88+%[memory], %[y]\n\t"                                                \
  "movslq 4(%[y]), %[y]\n\t"                                                  \
  "add 112+%[memory], %[y]\n\t"              /* y: the sweep's lowest row */  \
  "7:\n\t"                                                                    \
  "cmp %[y], %[k]\n\t"                                                        \
  "jae 8f\n\t"                                                                \
  VANTREL_SWEEP_ROW("0", "2048", "k", "k")                                   \
  "add $32, %[k]\n\t"                                                         \
  "jmp 7b\n\t"                                                                \
  "8:\n\t"                                                                    \
  "mov 88+%[memory], %[y]\n\t"               /* y: the sweep */               \
  "movslq (%[y]), %[k]\n\t"                                                   \
  "add 112+%[memory], %[k]\n\t"              /* k: its top row */             \
  "vmovdqa %%ymm8, (%[k])\n\t"                                                \
  "vmovdqa %%ymm9, -32(%[k])\n\t"                                             \
  "vmovdqa %%ymm10, -64(%[k])\n\t"                                            \
  "vmovdqa %%ymm11, -96(%[k])\n\t"                                            \
  "add $16, %[y]\n\t"                                                         \
  "cmp 96+%[memory], %[y]\n\t"                                                \
  "jb 10f\n\t"                                                                \
  "mov 112+%[memory], %[k]\n\t"                                               \
  "cmp 120+%[memory], %[k]\n\t"                                               \
  "je 12f\n\t"                                                                \
  "add $11136, %[k]\n\t"                                                      \
  "mov %[k], 112+%[memory]\n\t"                                               \
  "mov 104+%[memory], %[y]\n\t"                                               \
  "10:\n\t"                                                                   \
  "mov %[y], 88+%[memory]\n\t"                                                \
  "movslq 8(%[y]), %[k]\n\t"                                                  \
  "add 112+%[memory], %[k]\n\t"              /* k: its partners */            \
  "vmovdqa (%[k]), %%ymm0\n\t"                                                \
  "vmovdqa 32(%[k]), %%ymm1\n\t"                                              \
  "vmovdqa 64(%[k]), %%ymm2\n\t"                                              \
  "vmovdqa 96(%[k]), %%ymm3\n\t"                                              \
  "movslq 4(%[y]), %[k]\n\t"                                                  \
  "add 112+%[memory], %[k]\n\t"              /* k: its lowest row */          \
  "vmovdqa (%[k]), %%ymm12\n\t"                                               \
  "vmovdqa 32(%[k]), %%ymm13\n\t"                                             \
  "vmovdqa 64(%[k]), %%ymm14\n\t"                                             \
  "vmovdqa 96(%[k]), %%ymm15\n\t"                                             \
  VANTREL_SWEEP_BEGIN                                                         \
  "vmovdqa %%ymm12, (%[k])\n\t"                                               \
  "vmovdqa %%ymm13, 32(%[k])\n\t"                                             \
  "vmovdqa %%ymm14, 64(%[k])\n\t"                                             \
  "vmovdqa %%ymm15, 96(%[k])\n\t"                                             \
  "mov 112+%[memory], %[k]\n\t"                                               \
  "mov %[k], 8+%[memory]\n\t"                /* the cursor at row 0 */        \
  "movslq 12(%[y]), %[y]\n\t"                                                 \
  "add %[k], %[y]\n\t"                                                        \
  "mov %[y], 16+%[memory]\n\t"                                                \
  "cmp %[y], %[k]\n\t"                                                        \
  "ja 5b\n\t"                                                                 \
  "jmp 6b\n\t"                                                                \
  "12:\n\t"                                                                   \
  "movq $1, 128+%[memory]\n\t"                                                \
  "jmp 9f\n\t"

// A step f of a sweep's beginning: the card its position holds now (G, in ymm12-15 the rows
// low..low + 3) is its own and, so far, the one it takes; against each row X below it in the
// four (at NUMBER bytes past the lowest row's number), its partners take and give.
#define VANTREL_BEGIN_OWN(G, O, T)                                             \
  "vmovdqa %%" G ", %%" O "\n\t"                                              \
  "vmovdqa %%" G ", %%" T "\n\t"
#define VANTREL_BEGIN_MEET(NUMBER, P, O, T, X)                                 \
  "vpcmpeqb " NUMBER "(%[k]), %%" P ", %%ymm11\n\t"                           \
  "vpblendvb %%ymm11, %%" X ", %%" T ", %%" T "\n\t"                          \
  "vpblendvb %%ymm11, %%" O ", %%" X ", %%" X "\n\t"
#define VANTREL_SWEEP_BEGIN                                                    \
  VANTREL_BEGIN_OWN("ymm15", "ymm4", "ymm8")                                   \
  VANTREL_BEGIN_MEET("2112", "ymm0", "ymm4", "ymm8", "ymm14")              \
  VANTREL_BEGIN_MEET("2080", "ymm0", "ymm4", "ymm8", "ymm13")              \
  VANTREL_BEGIN_MEET("2048", "ymm0", "ymm4", "ymm8", "ymm12")              \
  VANTREL_BEGIN_OWN("ymm14", "ymm5", "ymm9")                                   \
  VANTREL_BEGIN_MEET("2080", "ymm1", "ymm5", "ymm9", "ymm13")              \
  VANTREL_BEGIN_MEET("2048", "ymm1", "ymm5", "ymm9", "ymm12")              \
  VANTREL_BEGIN_OWN("ymm13", "ymm6", "ymm10")                                  \
  VANTREL_BEGIN_MEET("2048", "ymm2", "ymm6", "ymm10", "ymm12")             \
  VANTREL_BEGIN_OWN("ymm12", "ymm7", "ymm11")

// A game over in slot P0..P3, E, W (GAME its game's offset in the memory): with no game left,
// the loop ends (9f) for the caller to finish; else the game is kept (KEEP) and the slot given
// the block's next game.
#define VANTREL_SWEEP_REFILL(P0, P1, P2, P3, E, W, GAME, KEEP)                 \
  "mov 64+%[memory], %[k]\n\t"                                                \
  "cmp 72+%[memory], %[k]\n\t"                                                \
  "jae 9f\n\t"                                                                \
  KEEP                                                                        \
  "mov 64+%[memory], %[k]\n\t"                                                \
  "mov %[k], " GAME "+%[memory]\n\t"                                          \
  "lea 1(%[k]), %[y]\n\t"                                                     \
  "mov %[y], 64+%[memory]\n\t"                                                \
  "shl $5, %[k]\n\t"                                                          \
  "add 32+%[memory], %[k]\n\t"               /* k: the next game's stock */   \
  "mov (%[k]), %[" P0 "]\n\t"                                                 \
  "mov 8(%[k]), %[" P1 "]\n\t"                                                \
  "mov 16(%[k]), %[" P2 "]\n\t"                                               \
  "mov 24(%[k]), %[" P3 "]\n\t"                                               \
  "mov 80+%[memory], %[" E "]\n\t"                                            \
  "mov $52, %k[" W "]\n\t"

// A run's game kept: its last word.
#define VANTREL_KEEP_WORD(P0, W, GAME)                                         \
  "mov " GAME "+%[memory], %[y]\n\t"                                          \
  "mov 40+%[memory], %[" P0 "]\n\t"                                           \
  "mov %[" W "], (%[" P0 "],%[y],8)\n\t"

// An every-limit game kept as BlockOutcomes<WithCuts>::Keep keeps it (its last word, its cuts and
// the longest streak, the cuts 1..15 not empty), and its slot's cuts (CUTS bytes into the cut
// context) emptied; P0..P3 and E are free, ymm12-15 too between rows.
#define VANTREL_KEEP_CUTS(P0, P1, P2, P3, E, W, GAME, CUTS)                    \
  "imul $144, " GAME "+%[memory], %[y]\n\t"                                   \
  "add 144+%[memory], %[y]\n\t"              /* y: the game's record */       \
  "mov %[" W "], 136(%[y])\n\t"                                               \
  "mov 136+%[memory], %[k]\n\t"                                               \
  "lea " CUTS "(%[k]), %[k]\n\t"             /* k: the slot's cuts */         \
  "vmovdqu (%[k]), %%ymm12\n\t"                                               \
  "vmovdqu 32(%[k]), %%ymm13\n\t"                                             \
  "vmovdqu 64(%[k]), %%ymm14\n\t"                                             \
  "vmovdqu 96(%[k]), %%ymm15\n\t"                                             \
  "vmovdqu %%ymm12, 8(%[y])\n\t"                                              \
  "vmovdqu %%ymm13, 40(%[y])\n\t"                                             \
  "vmovdqu %%ymm14, 72(%[y])\n\t"                                             \
  "vmovdqu %%ymm15, 104(%[y])\n\t"                                            \
  "mov 152+%[memory], %[" E "]\n\t"          /* E: four empty cuts */         \
  "vpcmpeqq (%[" E "]), %%ymm12, %%ymm12\n\t"                                 \
  "vpcmpeqq (%[" E "]), %%ymm13, %%ymm13\n\t"                                 \
  "vpcmpeqq (%[" E "]), %%ymm14, %%ymm14\n\t"                                 \
  "vpcmpeqq (%[" E "]), %%ymm15, %%ymm15\n\t"                                 \
  "vmovmskpd %%ymm12, %k[" P0 "]\n\t"                                         \
  "vmovmskpd %%ymm13, %k[" P1 "]\n\t"                                         \
  "vmovmskpd %%ymm14, %k[" P2 "]\n\t"                                         \
  "vmovmskpd %%ymm15, %k[" P3 "]\n\t"                                         \
  "shl $4, %k[" P1 "]\n\t"                                                    \
  "or %k[" P1 "], %k[" P0 "]\n\t"                                             \
  "shl $8, %k[" P2 "]\n\t"                                                    \
  "or %k[" P2 "], %k[" P0 "]\n\t"                                             \
  "shl $12, %k[" P3 "]\n\t"                                                   \
  "or %k[" P3 "], %k[" P0 "]\n\t"            /* P0: the empty cuts */         \
  "not %k[" P0 "]\n\t"                                                        \
  "and $0xFFFE, %k[" P0 "]\n\t"                                               \
  "popcnt %k[" P0 "], %k[" P0 "]\n\t"                                         \
  "mov %k[" P0 "], (%[y])\n\t"               /* the longest streak */         \
  "vmovdqu (%[" E "]), %%ymm12\n\t"                                           \
  "vmovdqu %%ymm12, (%[k])\n\t"                                               \
  "vmovdqu %%ymm12, 32(%[k])\n\t"                                             \
  "vmovdqu %%ymm12, 64(%[k])\n\t"                                             \
  "vmovdqu %%ymm12, 96(%[k])\n\t"

// Notes the cut of word W in the cuts at CUTS bytes into the cut context, as the pair loop's
// VANTREL_PAIR_CUT does.
#define VANTREL_SWEEP_CUT(W, CUTS)                                             \
  "rorx $32, %[" W "], %[k]\n\t"                                              \
  "and $15, %k[k]\n\t"                                                        \
  "mov 136+%[memory], %[y]\n\t"                                               \
  "lea " CUTS "(%[y],%[k],8), %[y]\n\t"                                       \
  "mov (%[y]), %[k]\n\t"                                                      \
  "cmp %[" W "], %[k]\n\t"                                                    \
  "cmova %[" W "], %[k]\n\t"                                                  \
  "mov %[k], (%[y])\n\t"

// The steps' registers from and to the sweep.
#define VANTREL_SWEEP_REGISTERS(MOVE)                                          \
  "mov 24+%[memory], %[k]\n\t"                                                \
  MOVE("0", "0") MOVE("32", "1") MOVE("64", "2") MOVE("96", "3")               \
  MOVE("128", "4") MOVE("160", "5") MOVE("192", "6") MOVE("224", "7")          \
  MOVE("256", "8") MOVE("288", "9") MOVE("320", "10") MOVE("352", "11")
#define VANTREL_SWEEP_LOAD(AT, R) "vmovdqa " AT "(%[k]), %%ymm" R "\n\t"
#define VANTREL_SWEEP_STORE(AT, R) "vmovdqa %%ymm" R ", " AT "(%[k])\n\t"
// clang-format on

static_assert(kPairSweepRows == 3, "the sweeping loop's round sweeps three rows");

// The loop's body: a round of passes (with the cuts noted after each when CUT_A and CUT_B are
// given), the sweep's rows, and the games' ends, KEEP_A and KEEP_B keeping a slot's game.
// clang-format off
#define VANTREL_SWEEP_LOOP(CUT_A, CUT_B, KEEP_A, KEEP_B)                       \
  VANTREL_SWEEP_REGISTERS(VANTREL_SWEEP_LOAD)                                  \
  "1:\n\t"                                                                    \
  VANTREL_PAIR_PASS("a0", "a1", "a2", "a3", "ae", "aw") CUT_A                  \
  VANTREL_PAIR_PASS("b0", "b1", "b2", "b3", "be", "bw") CUT_B                  \
  VANTREL_SWEEP_ROUND                                                         \
  "cmp %[memory], %[aw]\n\t"                                                  \
  "jae 3f\n\t"                                                                \
  "cmp %[memory], %[bw]\n\t"                                                  \
  "jb 1b\n\t"                                                                 \
  "jmp 4f\n\t"                                                                \
  "3:\n\t"                                                                    \
  VANTREL_SWEEP_REFILL("a0", "a1", "a2", "a3", "ae", "aw", "48", KEEP_A)       \
  "cmp %[memory], %[bw]\n\t"                                                  \
  "jb 1b\n\t"                                                                 \
  "4:\n\t"                                                                    \
  VANTREL_SWEEP_REFILL("b0", "b1", "b2", "b3", "be", "bw", "56", KEEP_B)       \
  "jmp 1b\n\t"                                                                \
  VANTREL_SWEEP_TURN                                                          \
  "9:\n\t"                                                                    \
  VANTREL_SWEEP_REGISTERS(VANTREL_SWEEP_STORE)
// clang-format on

// Plays a block's games two side by side from the slots a and b, the games memory.GameA and
// memory.GameB, as PlayTwoByTwo does, and after each round of passes three rows of the next
// block's sweeps; a slot whose game ends keeps it (the run's word in memory.Words; with cuts,
// the every-limit game in memory.Games, from the cuts of memory.Cuts) and takes the next game,
// and a sweep whose rows run out turns to the next. Returns when a game ends with none left to
// start (its slot over, its game not yet kept) or once every sweep is done (memory.Done; either
// slot may be over).
template <class Cuts>
VANTREL_TARGET_AVX2_PEXT inline void PlayBlockPextSweeping(LiveGame& a, LiveGame& b,
                                                           PairSweepMemory& memoryOut) {
  std::uint64_t a0 = a.Stock.Bit[0], a1 = a.Stock.Bit[1], a2 = a.Stock.Bit[2], a3 = a.Stock.Bit[3];
  std::uint64_t b0 = b.Stock.Bit[0], b1 = b.Stock.Bit[1], b2 = b.Stock.Bit[2], b3 = b.Stock.Bit[3];
  const CallEntry* ae = a.Entry;
  const CallEntry* be = b.Entry;
  GameWord aw = a.Word, bw = b.Word;
  PairSweepMemory memory = memoryOut;
  std::uint64_t k, y;
  if constexpr (Cuts::kNotes) {
    asm(VANTREL_SWEEP_LOOP(VANTREL_SWEEP_CUT("aw", "0"), VANTREL_SWEEP_CUT("bw", "128"),
                           VANTREL_KEEP_CUTS("a0", "a1", "a2", "a3", "ae", "aw", "48", "0"),
                           VANTREL_KEEP_CUTS("b0", "b1", "b2", "b3", "be", "bw", "56", "128"))
        : [a0] "+r"(a0), [a1] "+r"(a1), [a2] "+r"(a2), [a3] "+r"(a3), [ae] "+r"(ae), [aw] "+r"(aw),
          [b0] "+r"(b0), [b1] "+r"(b1), [b2] "+r"(b2), [b3] "+r"(b3), [be] "+r"(be), [bw] "+r"(bw),
          [k] "=&r"(k), [y] "=&r"(y), [memory] "+o"(memory)
        :
        : "cc", "memory", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
          "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
  } else {
    asm(VANTREL_SWEEP_LOOP("", "", VANTREL_KEEP_WORD("a0", "aw", "48"),
                           VANTREL_KEEP_WORD("b0", "bw", "56"))
        : [a0] "+r"(a0), [a1] "+r"(a1), [a2] "+r"(a2), [a3] "+r"(a3), [ae] "+r"(ae), [aw] "+r"(aw),
          [b0] "+r"(b0), [b1] "+r"(b1), [b2] "+r"(b2), [b3] "+r"(b3), [be] "+r"(be), [bw] "+r"(bw),
          [k] "=&r"(k), [y] "=&r"(y), [memory] "+o"(memory)
        :
        : "cc", "memory", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
          "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
  }
  memoryOut = memory;
  a = LiveGame{{{a0, a1, a2, a3}}, ae, aw};
  b = LiveGame{{{b0, b1, b2, b3}}, be, bw};
}

#undef VANTREL_SWEEP_STEP
#undef VANTREL_SWEEP_ROW
#undef VANTREL_SWEEP_ROUND
#undef VANTREL_SWEEP_REGISTERS
#undef VANTREL_SWEEP_LOAD
#undef VANTREL_SWEEP_STORE
#undef VANTREL_SWEEP_TURN
#undef VANTREL_BEGIN_OWN
#undef VANTREL_BEGIN_MEET
#undef VANTREL_SWEEP_BEGIN
#undef VANTREL_SWEEP_REFILL
#undef VANTREL_KEEP_WORD
#undef VANTREL_KEEP_CUTS
#undef VANTREL_SWEEP_CUT
#undef VANTREL_SWEEP_LOOP
#undef VANTREL_PAIR_PASS
#undef VANTREL_PAIR_CUT
#undef VANTREL_PAIR_NEXT

}  // namespace vantrel::kernel_detail

#endif
