#pragma once
// The wide play of a block, five games side by side, in x86-64 assembly. Written by hand because
// the compiler did not keep more than three games in registers: it kept the slots' places and
// words in memory, stored and loaded again on the chain from one pass to the next. Here the five
// games are twenty registers (five more for the cuts, zmm27-31), a pass is 13 instructions and 5
// more to note a cut, and a game's end (its word and cuts kept, the next deck taken) touches only
// its own slot. The steps are PlayWidePass's and NoteWideCut's and the ends PlayWideSideBySide's
// (wide_play.h), which play the same games where the build has no assembly; the tests hold both
// to the card-by-card rules. The loops of a run and of the odds also sweep the next block's deal
// between the rounds (PlayWideBlockSweepingAsm).

#include <cstddef>
#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/x86/byte_row_deal.h"
#include "simulation/kernel/x86/wide_call_rows.h"
#include "simulation/kernel/x86/wide_deal.h"
#include "simulation/kernel/x86/x86_target.h"

// The loop needs fourteen general registers and up to thirty vector ones at once; where the
// build has no assembly (VANTREL_X86_ASM, kernel_target.h) the C++ loop of wide_play.h plays.
#ifdef VANTREL_X86_ASM

namespace vantrel::kernel_detail {

inline constexpr int kWideAsmSlots = 5;

// What the loop reads and writes at a game's end, at the offsets it is written with.
struct WidePlayState {
  const std::uint8_t (*Decks)[64];
  GameWord* EndWords;                // [game] = its last word
  void* EndCuts;                     // [game] = its cuts (WideCuts, 64 bytes), with cuts
  std::int32_t Next;                 // the block's next game
  std::int32_t Count;                // the block's games
  std::int32_t Game[kWideAsmSlots];  // each slot's game
  std::int32_t Playing;              // slots with a game
};

static_assert(offsetof(WidePlayState, EndWords) == 8 && offsetof(WidePlayState, EndCuts) == 16 &&
                  offsetof(WidePlayState, Next) == 24 && offsetof(WidePlayState, Count) == 28 &&
                  offsetof(WidePlayState, Game) == 32 && offsetof(WidePlayState, Playing) == 52,
              "the ends address the state at these offsets");
static_assert(offsetof(WideCallRows, Row) == 0 && kIdlePlace == 832 && kDeckSize == 52,
              "a start loads the calls at 0 and an idle slot at 832, with 52 cards");

// The table's offsets the loop is written with.
static_assert(offsetof(WideCallRows, AfterPass) == 896 &&
                  offsetof(WideCallRows, AfterStrike) == 896 + 2 * kPlaces &&
                  offsetof(WideCallRows, StreakBit) == 896 + 10 * kPlaces,
              "the pass addresses the tables at these offsets");
static_assert(kHitAddsToKept == 262080, "the hit's displacement");
static_assert(kWordStreakShift == 32, "the note takes the streak from the word's high half");

// The run's loop also sweeps the next block's deal (byte_row_deal.h) beside the passes: a
// round of five passes leaves the vector units mostly idle, and a sweep's rows are vector work
// alone. The sweep's twelve registers (the steps' partners in zmm10-13, their own cards in
// zmm14-17, the cards they take in zmm18-21) stay there for the whole block, so the loop also
// turns a sweep when its rows run out (its end and the next one's beginning), and stops
// sweeping once the deal's last sweep has ended.
// Rows a round: 1, 2, 6 and 8 were slower (docs/speed.md).
inline constexpr int kWideSweepRows = 4;

// The sweeps of a deal as the sweeping loop steps through them (byte_row_deal.h), its partners
// addressed from the deal's start, where they lie.
alignas(64) inline constexpr SweepSchedule kWideSweepSchedule = MakeSweepSchedule(kWideLanes, 0,
                                                                                  kWideSweepRows);

// Where the sweeping loop stands, one record at the offsets below: the next row (a byte offset
// into the deal's rows) and the schedule's Last of the sweep under way, that sweep and the
// schedule's end, the deal, the row numbers, the sweep whose registers are loaded at the start
// and stored at the end, and whether the deal's sweeps are all done.
struct WideSweepCursor {
  std::int64_t Row;
  std::int64_t Last;
  const SweepStepOffsets* Step;
  const SweepStepOffsets* StepsEnd;
  WideDeal* Deal;
  const RowNumberTable* Numbers;
  WideSweep* Sweep;
  std::int64_t Done;
};

static_assert(offsetof(WideSweepCursor, Last) == 8 && offsetof(WideSweepCursor, Step) == 16 &&
                  offsetof(WideSweepCursor, StepsEnd) == 24 &&
                  offsetof(WideSweepCursor, Deal) == 32 &&
                  offsetof(WideSweepCursor, Numbers) == 40 &&
                  offsetof(WideSweepCursor, Sweep) == 48 && offsetof(WideSweepCursor, Done) == 56,
              "the sweeping loop addresses its cursor at these offsets");
static_assert(sizeof(SweepStepOffsets) == 16 && offsetof(SweepStepOffsets, Low) == 4 &&
                  offsetof(SweepStepOffsets, Partners) == 8 &&
                  offsetof(SweepStepOffsets, Last) == 12,
              "the sweeping loop reads the schedule at these offsets");
static_assert(offsetof(WideDeal, Partners) == 0 && offsetof(WideDeal, Rows) == 9984 &&
                  kWideLanes == 64,
              "the sweeping loop finds the rows 9984 bytes into the deal, 64 bytes a row");
static_assert(offsetof(WideSweep, Partner) == 0 && offsetof(WideSweep, Own) == 256 &&
                  offsetof(WideSweep, Taken) == 512,
              "the sweeping loop loads and stores the steps' registers at these offsets");

// The cursor of a sweep under way (begun, as StartRowSweeps leaves it), and the sweep where the
// cursor stands after the loop (its registers stored by the loop).
inline WideSweepCursor CursorOfWideSweep(WideSweep& sweep, WideDeal& deal) {
  const SweepStepOffsets* const end = kWideSweepSchedule.Sweep + kSweepsPerDeal;
  if (RowSweepsDone(sweep)) return WideSweepCursor{0, 0, end, end, &deal, &kRowNumbers, &sweep, 1};
  const SweepStepOffsets* const step = kWideSweepSchedule.Sweep + sweep.Pass * kSweepsPerPass +
                                       (kDeckSize - 1 - sweep.Top) / kSweepSteps;
  return WideSweepCursor{kWideLanes * sweep.Row, step->Last, step, end, &deal,
                         &kRowNumbers,           &sweep,     0};
}

inline void SweepAtWideCursor(const WideSweepCursor& cursor, WideSweep& sweep) {
  if (cursor.Done != 0) {
    sweep.Pass = kSweepPasses;
    return;
  }
  const auto s = static_cast<int>(cursor.Step - kWideSweepSchedule.Sweep);
  sweep.Pass = s / kSweepsPerPass;
  sweep.Top = kDeckSize - 1 - kSweepSteps * (s % kSweepsPerPass);
  sweep.Row = static_cast<int>(cursor.Row / kWideLanes);
}

// clang-format off
// One pass of the game in stock S, call row C, place P and word W (registers): the cards kept
// (with the bits past the stock) as a mask, their compress, the next pass's call row from the
// place before this pass, and the word and place after it: the word after a hit (its low half
// plus a cycle, less the hits) unless all 64 bits were kept. rsi holds the table; rax, rcx and
// rdx are scratch.
#define VANTREL_WIDE_PASS(S, C, P, W)                                          \
  "vpcmpneqb %%" C ", %%" S ", %%k1\n\t"                                       \
  "vpcompressb %%" S ", %%" S "%{%%k1%}%{z%}\n\t"                              \
  "movzwl 896(%%rsi,%%" P ",2), %%ecx\n\t"                                     \
  "mov %%ecx, %%edx\n\t"                                                       \
  "and $-64, %%edx\n\t"                                                        \
  "vmovdqa64 (%%rsi,%%rdx), %%" C "\n\t"                                       \
  "kmovq %%k1, %%rax\n\t"                                                      \
  "popcnt %%rax, %%rax\n\t"                                                    \
  "lea 262080(%%" W ",%%rax), %%edx\n\t"                                       \
  "add 2688(%%rsi,%%" P ",8), %%" W "\n\t"                                     \
  "cmp $64, %%eax\n\t"                                                         \
  "cmovne %%rdx, %%" W "\n\t"                                                  \
  "lea -64(%%rcx,%%rax), %%" P "\n\t"

// Notes word W in its cuts CUTS, a 32-bit lane a streak: the smaller of the word's low half and
// the lane at its streak (the table's one-hot mask of the streak).
#define VANTREL_WIDE_CUT(W, CUTS)                                              \
  "rorx $32, %%" W ", %%rax\n\t"                                               \
  "and $15, %%eax\n\t"                                                         \
  "kmovw 9856(%%rsi,%%rax,2), %%k2\n\t"                                        \
  "vpbroadcastd %%" W "d, %%zmm26\n\t"                                         \
  "vpminud %%zmm26, %%" CUTS ", %%" CUTS "%{%%k2%}\n\t"

// The five slots' registers: stock, call row, place, word, cuts, and the label of the next
// slot's test.
#define VANTREL_WIDE_SLOTS(DO)                                                 \
  DO(0, "zmm0", "zmm5", "rbx", "r11", "zmm27", "61")                           \
  DO(1, "zmm1", "zmm6", "rdi", "r12", "zmm28", "62")                           \
  DO(2, "zmm2", "zmm7", "r8", "r13", "zmm29", "63")                            \
  DO(3, "zmm3", "zmm8", "r9", "r14", "zmm30", "64")                            \
  DO(4, "zmm4", "zmm9", "r10", "r15", "zmm31", "65")

// The block's first games from the slots at rax (WideGame: 192 bytes, the place at 128 and the
// word at 136); the cuts start empty (all ones).
#define VANTREL_WIDE_SLOT_LOAD(N, S, C, P, W, CUTS, NEXT)                      \
  "vmovdqa64 " #N "*192(%%rax), %%" S "\n\t"                                   \
  "vmovdqa64 " #N "*192+64(%%rax), %%" C "\n\t"                                \
  "mov " #N "*192+128(%%rax), %%" P "\n\t"                                     \
  "mov " #N "*192+136(%%rax), %%" W "\n\t"
#define VANTREL_WIDE_START_CUTS(CUTS)                                          \
  "vpternlogd $0xff, %%" CUTS ", %%" CUTS ", %%" CUTS "\n\t"
#define VANTREL_WIDE_SLOT_START_CUTS(N, S, C, P, W, CUTS, NEXT) VANTREL_WIDE_START_CUTS(CUTS)

#define VANTREL_WIDE_SLOT_PASS(N, S, C, P, W, CUTS, NEXT) VANTREL_WIDE_PASS(S, C, P, W)
#define VANTREL_WIDE_SLOT_PASS_CUT(N, S, C, P, W, CUTS, NEXT)                  \
  VANTREL_WIDE_PASS(S, C, P, W) VANTREL_WIDE_CUT(W, CUTS)

// A round starts with each slot's word against `over`: a branch of its own, taken once per game
// (one misprediction per game), to the slot's end (label 5N), which comes back to the next
// slot's test.
#define VANTREL_WIDE_SLOT_TEST(N, S, C, P, W, CUTS, NEXT)                      \
  "6" #N ":\n\t"                                                               \
  "cmp %[over], %%" W "\n\t"                                                   \
  "jae 5" #N "f\n\t"

// The end of slot N's game: its word (and cuts) kept at its game's index in the state's ends,
// then the block's next game, or, with none left, the idle place (wide_call_rows.h), where the
// slot never ends; the play is over when no slot has a game. rax holds the state
// (WidePlayState); rcx and rdx are scratch.
#define VANTREL_WIDE_END(N, S, C, P, W, CUTS, NEXT, KEEP_CUTS, START_CUTS)     \
  "5" #N ":\n\t"                                                               \
  "mov %[stateAt], %%rax\n\t"                                                  \
  "movslq 32+4*" #N "(%%rax), %%rcx\n\t"                                       \
  "mov 8(%%rax), %%rdx\n\t"                                                    \
  "mov %%" W ", (%%rdx,%%rcx,8)\n\t"                                           \
  KEEP_CUTS(CUTS)                                                              \
  "movslq 24(%%rax), %%rcx\n\t"                                                \
  "cmp 28(%%rax), %%ecx\n\t"                                                   \
  "jge 7" #N "f\n\t"                                                           \
  "mov %%ecx, 32+4*" #N "(%%rax)\n\t"                                          \
  "lea 1(%%rcx), %%edx\n\t"                                                    \
  "mov %%edx, 24(%%rax)\n\t"                                                   \
  "shl $6, %%rcx\n\t"                                                          \
  "add (%%rax), %%rcx\n\t"                                                     \
  "vmovdqa64 (%%rcx), %%" S "\n\t"                                             \
  "vmovdqa64 (%%rsi), %%" C "\n\t"                                             \
  "mov $52, %%" P "\n\t"                                                       \
  "mov $52, %%" W "\n\t"                                                       \
  START_CUTS(CUTS)                                                             \
  "jmp " NEXT "b\n\t"                                                          \
  "7" #N ":\n\t"                                                               \
  "vpxord %%" S ", %%" S ", %%" S "\n\t"                                       \
  "vmovdqa64 832(%%rsi), %%" C "\n\t"                                          \
  "mov $832, %%" P "\n\t"                                                      \
  "xor %%" W ", %%" W "\n\t"                                                   \
  "decl 52(%%rax)\n\t"                                                         \
  "jz 9f\n\t"                                                                  \
  "jmp " NEXT "b\n\t"
#define VANTREL_WIDE_KEEP_CUTS(CUTS)                                           \
  "mov 16(%%rax), %%rdx\n\t"                                                   \
  "shl $6, %%rcx\n\t"                                                          \
  "vmovdqa64 %%" CUTS ", (%%rdx,%%rcx)\n\t"
#define VANTREL_WIDE_NO_CUTS(CUTS) ""
#define VANTREL_WIDE_SLOT_END(N, S, C, P, W, CUTS, NEXT)                       \
  VANTREL_WIDE_END(N, S, C, P, W, CUTS, NEXT, VANTREL_WIDE_NO_CUTS, VANTREL_WIDE_NO_CUTS)
#define VANTREL_WIDE_SLOT_END_CUTS(N, S, C, P, W, CUTS, NEXT)                  \
  VANTREL_WIDE_END(N, S, C, P, W, CUTS, NEXT, VANTREL_WIDE_KEEP_CUTS, VANTREL_WIDE_START_CUTS)

// One row of the sweep at byte offset OFF past row rcx of the deal at rdx, its number OFF past
// row rcx of the numbers at rax: the four steps of SweepRow (byte_row_deal.h), the row in zmm22,
// its number in zmm23, each step's lanes in a mask of its own.
#define VANTREL_SWEEP_STEP(P, O, T, K)                                         \
  "vpcmpeqb %%zmm23, %%" P ", %%" K "\n\t"                                     \
  "vmovdqu8 %%zmm22, %%" T "%{%%" K "%}\n\t"                                   \
  "vmovdqu8 %%" O ", %%zmm22%{%%" K "%}\n\t"
#define VANTREL_SWEEP_ROW(OFF)                                                 \
  "vmovdqa64 9984+" OFF "(%%rdx,%%rcx), %%zmm22\n\t"                           \
  "vmovdqa64 " OFF "(%%rax,%%rcx), %%zmm23\n\t"                                \
  VANTREL_SWEEP_STEP("zmm10", "zmm14", "zmm18", "k2")                          \
  VANTREL_SWEEP_STEP("zmm11", "zmm15", "zmm19", "k3")                          \
  VANTREL_SWEEP_STEP("zmm12", "zmm16", "zmm20", "k4")                          \
  VANTREL_SWEEP_STEP("zmm13", "zmm17", "zmm21", "k5")                          \
  "vmovdqa64 %%zmm22, 9984+" OFF "(%%rdx,%%rcx)\n\t"

// After a round of passes (rax, rcx and rdx free): the sweep's next kWideSweepRows rows, or,
// when fewer are left (or the sweeps are done), the turn (80f, after the loop).
#define VANTREL_SWEEP_ROUND                                                    \
  "mov %[cursor], %%rcx\n\t"                                                   \
  "cmp 8+%[cursor], %%rcx\n\t"                                                 \
  "jg 80f\n\t"                                                                 \
  "81:\n\t"                                                                    \
  "lea 256(%%rcx), %%rdx\n\t"                                                  \
  "mov %%rdx, %[cursor]\n\t"                                                   \
  "mov 32+%[cursor], %%rdx\n\t"                                                \
  "mov 40+%[cursor], %%rax\n\t"                                                \
  VANTREL_SWEEP_ROW("0") VANTREL_SWEEP_ROW("64")                               \
  VANTREL_SWEEP_ROW("128") VANTREL_SWEEP_ROW("192")                            \
  "88:\n\t"

// A step f of a sweep's beginning (BeginRowSweep): its position's card, in O, is its own and so
// far the one it takes (T); against each row X below it in the four (its number NUMBER bytes
// past the lowest row's), its partners take and give. The four rows are loaded into the steps'
// own registers, row low + x into step 3 - x's, so that each is in place when its step comes.
#define VANTREL_BEGIN_OWN(O, T) "vmovdqa64 %%" O ", %%" T "\n\t"
#define VANTREL_BEGIN_MEET(NUMBER, P, O, T, X)                                 \
  "vpcmpeqb " NUMBER "(%%rax,%%rcx), %%" P ", %%k2\n\t"                        \
  "vmovdqu8 %%" X ", %%" T "%{%%k2%}\n\t"                                      \
  "vmovdqu8 %%" O ", %%" X "%{%%k2%}\n\t"
#define VANTREL_SWEEP_BEGIN                                                    \
  VANTREL_BEGIN_OWN("zmm14", "zmm18")                                          \
  VANTREL_BEGIN_MEET("128", "zmm10", "zmm14", "zmm18", "zmm15")                \
  VANTREL_BEGIN_MEET("64", "zmm10", "zmm14", "zmm18", "zmm16")                 \
  VANTREL_BEGIN_MEET("0", "zmm10", "zmm14", "zmm18", "zmm17")                  \
  VANTREL_BEGIN_OWN("zmm15", "zmm19")                                          \
  VANTREL_BEGIN_MEET("64", "zmm11", "zmm15", "zmm19", "zmm16")                 \
  VANTREL_BEGIN_MEET("0", "zmm11", "zmm15", "zmm19", "zmm17")                  \
  VANTREL_BEGIN_OWN("zmm16", "zmm20")                                          \
  VANTREL_BEGIN_MEET("0", "zmm12", "zmm16", "zmm20", "zmm17")                  \
  VANTREL_BEGIN_OWN("zmm17", "zmm21")

// The sweep's turn, the next row in rcx: the rows the rounds left, its end (each step's card
// taken to its position, EndRowSweep) and the next sweep begun, whose first rows the round then
// takes (81b); after the deal's last sweep, Done, and no more sweeping. rsi, the table's, is
// scratch here and loaded again before the passes.
#define VANTREL_SWEEP_TURN                                                     \
  "80:\n\t"                                                                    \
  "cmpq $0, 56+%[cursor]\n\t"                                                  \
  "jne 88b\n\t"                                                                \
  "mov 32+%[cursor], %%rdx\n\t"                                                \
  "mov 40+%[cursor], %%rax\n\t"                                                \
  "mov 16+%[cursor], %%rsi\n\t"                                                \
  "movslq 4(%%rsi), %%rsi\n\t"                                                 \
  "82:\n\t"                                                                    \
  "cmp %%rsi, %%rcx\n\t"                                                       \
  "jge 83f\n\t"                                                                \
  VANTREL_SWEEP_ROW("0")                                                       \
  "add $64, %%rcx\n\t"                                                         \
  "jmp 82b\n\t"                                                                \
  "83:\n\t"                                                                    \
  "mov 16+%[cursor], %%rsi\n\t"                                                \
  "movslq (%%rsi), %%rcx\n\t"                                                  \
  "vmovdqa64 %%zmm18, 9984(%%rdx,%%rcx)\n\t"                                   \
  "vmovdqa64 %%zmm19, 9920(%%rdx,%%rcx)\n\t"                                   \
  "vmovdqa64 %%zmm20, 9856(%%rdx,%%rcx)\n\t"                                   \
  "vmovdqa64 %%zmm21, 9792(%%rdx,%%rcx)\n\t"                                   \
  "add $16, %%rsi\n\t"                                                         \
  "cmp 24+%[cursor], %%rsi\n\t"                                                \
  "jae 89f\n\t"                                                                \
  "mov %%rsi, 16+%[cursor]\n\t"                                                \
  "movslq 8(%%rsi), %%rcx\n\t"                                                 \
  "vmovdqa64 (%%rdx,%%rcx), %%zmm10\n\t"                                       \
  "vmovdqa64 64(%%rdx,%%rcx), %%zmm11\n\t"                                     \
  "vmovdqa64 128(%%rdx,%%rcx), %%zmm12\n\t"                                    \
  "vmovdqa64 192(%%rdx,%%rcx), %%zmm13\n\t"                                    \
  "movslq 4(%%rsi), %%rcx\n\t"                                                 \
  "vmovdqa64 9984(%%rdx,%%rcx), %%zmm17\n\t"                                   \
  "vmovdqa64 10048(%%rdx,%%rcx), %%zmm16\n\t"                                  \
  "vmovdqa64 10112(%%rdx,%%rcx), %%zmm15\n\t"                                  \
  "vmovdqa64 10176(%%rdx,%%rcx), %%zmm14\n\t"                                  \
  VANTREL_SWEEP_BEGIN                                                          \
  "vmovdqa64 %%zmm17, 9984(%%rdx,%%rcx)\n\t"                                   \
  "vmovdqa64 %%zmm16, 10048(%%rdx,%%rcx)\n\t"                                  \
  "vmovdqa64 %%zmm15, 10112(%%rdx,%%rcx)\n\t"                                  \
  "vmovdqa64 %%zmm14, 10176(%%rdx,%%rcx)\n\t"                                  \
  "movslq 12(%%rsi), %%rsi\n\t"                                                \
  "mov %%rsi, 8+%[cursor]\n\t"                                                 \
  "xor %%ecx, %%ecx\n\t"                                                       \
  "mov %%rcx, %[cursor]\n\t"                                                   \
  "cmp %%rsi, %%rcx\n\t"                                                       \
  "mov %[rowsAt], %%rsi\n\t"                                                   \
  "jg 80b\n\t"                                                                 \
  "jmp 81b\n\t"                                                                \
  "89:\n\t"                                                                    \
  "movq $1, 56+%[cursor]\n\t"                                                  \
  "mov %[rowsAt], %%rsi\n\t"                                                   \
  "jmp 88b\n\t"

// The steps' registers from and to the sweep (WideSweep: partners, own cards, cards taken).
#define VANTREL_SWEEP_REGISTERS(MOVE)                                          \
  "mov 48+%[cursor], %%rax\n\t"                                                \
  MOVE("0", "10") MOVE("64", "11") MOVE("128", "12") MOVE("192", "13")         \
  MOVE("256", "14") MOVE("320", "15") MOVE("384", "16") MOVE("448", "17")      \
  MOVE("512", "18") MOVE("576", "19") MOVE("640", "20") MOVE("704", "21")
#define VANTREL_SWEEP_LOAD(AT, R) "vmovdqa64 " AT "(%%rax), %%zmm" R "\n\t"
#define VANTREL_SWEEP_STORE(AT, R) "vmovdqa64 %%zmm" R ", " AT "(%%rax)\n\t"

// The play: the first games loaded, then rounds of the tests and the five passes, each round
// followed by SWEEP (the sweeping loop's rows; TURN after the loop, and the sweep's registers
// loaded before it, BEFORE, and stored after it, AFTER).
#define VANTREL_WIDE_BLOCK(PASS, END, START, BEFORE, SWEEP, TURN, AFTER)       \
  BEFORE                                                                       \
  "mov %[slotsAt], %%rax\n\t"                                                  \
  VANTREL_WIDE_SLOTS(VANTREL_WIDE_SLOT_LOAD)                                   \
  VANTREL_WIDE_SLOTS(START)                                                    \
  "mov %[rowsAt], %%rsi\n\t"                                                   \
  "1:\n\t"                                                                     \
  VANTREL_WIDE_SLOTS(VANTREL_WIDE_SLOT_TEST)                                   \
  "65:\n\t"                                                                    \
  VANTREL_WIDE_SLOTS(PASS)                                                     \
  SWEEP                                                                        \
  "jmp 1b\n\t"                                                                 \
  VANTREL_WIDE_SLOTS(END)                                                      \
  TURN                                                                         \
  "9:\n\t"                                                                     \
  AFTER
#define VANTREL_WIDE_NO_START(N, S, C, P, W, CUTS, NEXT) ""
// clang-format on

// A slot's layout as the loop loads it (WideGame's): stock, calls, place and word.
template <class Slot>
inline constexpr bool kSlotLoadsAtWideOffsets = sizeof(Slot) == 192 &&
                                                offsetof(Slot, Calls) == 64 &&
                                                offsetof(Slot, Place) == 128 &&
                                                offsetof(Slot, Word) == 136;

// What the loops overwrite: the play's general registers, its mask and its slots' stocks and call
// rows; with cuts the note's mask (k2), its scratch and the cuts; with the sweep its masks (k2-k5)
// and its registers.
#define VANTREL_WIDE_PLAY_CLOBBERS                                                               \
  "cc", "memory", "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11", "r12",     \
      "r13", "r14", "r15", "k1", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", \
      "xmm8", "xmm9"
#define VANTREL_WIDE_CUT_CLOBBERS "xmm26", "xmm27", "xmm28", "xmm29", "xmm30", "xmm31"
#define VANTREL_WIDE_SWEEP_CLOBBERS                                                               \
  "k2", "k3", "k4", "k5", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "xmm16", "xmm17", \
      "xmm18", "xmm19", "xmm20", "xmm21", "xmm22", "xmm23"

// Plays the block's `state.Count` games (at least one) side by side from the first five in
// `slot` (WideGame's layout; idle slots where the block has fewer games) until every one has
// ended, each game's last word into state.EndWords and with cuts (each pass noting its word's low
// half in its slot's 512-bit record, a 32-bit lane a streak) its cuts into state.EndCuts.
template <bool kNotes, class Slot>
VANTREL_TARGET_AVX512 inline void PlayWideBlockAsm(const Slot (&slot)[kWideAsmSlots],
                                                   WidePlayState& state, GameWord over) {
  static_assert(kSlotLoadsAtWideOffsets<Slot>, "the slots are loaded at these offsets");
  const Slot* const slotsAt = slot;
  WidePlayState* const stateAt = &state;
  const WideCallRows* const rowsAt = &kWideCallRows;
  if constexpr (kNotes) {
    asm volatile(
        VANTREL_WIDE_BLOCK(VANTREL_WIDE_SLOT_PASS_CUT, VANTREL_WIDE_SLOT_END_CUTS,
                           VANTREL_WIDE_SLOT_START_CUTS, "", "", "", "")
        :
        : [slotsAt] "m"(slotsAt), [stateAt] "m"(stateAt), [rowsAt] "m"(rowsAt), [over] "m"(over)
        : VANTREL_WIDE_PLAY_CLOBBERS, "k2", VANTREL_WIDE_CUT_CLOBBERS);
  } else {
    asm volatile(
        VANTREL_WIDE_BLOCK(VANTREL_WIDE_SLOT_PASS, VANTREL_WIDE_SLOT_END, VANTREL_WIDE_NO_START, "",
                           "", "", "")
        :
        : [slotsAt] "m"(slotsAt), [stateAt] "m"(stateAt), [rowsAt] "m"(rowsAt), [over] "m"(over)
        : VANTREL_WIDE_PLAY_CLOBBERS);
  }
}

static_assert(kWideSweepRows == 4, "the sweeping loop's round sweeps four rows");

// As PlayWideBlockAsm, and after each round kWideSweepRows rows of the sweep at `cursor` (the
// next block's deal), turning it as its rows run out, until the play or the deal's sweeps are
// over. With cuts the notes take zmm26 and the cuts zmm27-31, which the sweep's zmm10-23 do not
// meet; the note's mask k2 is one of the sweep's too, but each sets it before it reads it.
template <bool kNotes, class Slot>
VANTREL_TARGET_AVX512 inline void PlayWideBlockSweepingAsm(const Slot (&slot)[kWideAsmSlots],
                                                           WidePlayState& state, GameWord over,
                                                           WideSweepCursor& cursorOut) {
  static_assert(kSlotLoadsAtWideOffsets<Slot>, "the slots are loaded at these offsets");
  const Slot* const slotsAt = slot;
  WidePlayState* const stateAt = &state;
  const WideCallRows* const rowsAt = &kWideCallRows;
  WideSweepCursor cursor = cursorOut;
  if constexpr (kNotes) {
    asm volatile(
        VANTREL_WIDE_BLOCK(VANTREL_WIDE_SLOT_PASS_CUT, VANTREL_WIDE_SLOT_END_CUTS,
                           VANTREL_WIDE_SLOT_START_CUTS,
                           VANTREL_SWEEP_REGISTERS(VANTREL_SWEEP_LOAD), VANTREL_SWEEP_ROUND,
                           VANTREL_SWEEP_TURN, VANTREL_SWEEP_REGISTERS(VANTREL_SWEEP_STORE))
        : [cursor] "+o"(cursor)
        : [slotsAt] "m"(slotsAt), [stateAt] "m"(stateAt), [rowsAt] "m"(rowsAt), [over] "m"(over)
        : VANTREL_WIDE_PLAY_CLOBBERS, VANTREL_WIDE_SWEEP_CLOBBERS, VANTREL_WIDE_CUT_CLOBBERS);
  } else {
    asm volatile(
        VANTREL_WIDE_BLOCK(VANTREL_WIDE_SLOT_PASS, VANTREL_WIDE_SLOT_END, VANTREL_WIDE_NO_START,
                           VANTREL_SWEEP_REGISTERS(VANTREL_SWEEP_LOAD), VANTREL_SWEEP_ROUND,
                           VANTREL_SWEEP_TURN, VANTREL_SWEEP_REGISTERS(VANTREL_SWEEP_STORE))
        : [cursor] "+o"(cursor)
        : [slotsAt] "m"(slotsAt), [stateAt] "m"(stateAt), [rowsAt] "m"(rowsAt), [over] "m"(over)
        : VANTREL_WIDE_PLAY_CLOBBERS, VANTREL_WIDE_SWEEP_CLOBBERS);
  }
  cursorOut = cursor;
}

#undef VANTREL_WIDE_PASS
#undef VANTREL_WIDE_PLAY_CLOBBERS
#undef VANTREL_WIDE_CUT_CLOBBERS
#undef VANTREL_WIDE_SWEEP_CLOBBERS
#undef VANTREL_WIDE_CUT
#undef VANTREL_WIDE_SLOTS
#undef VANTREL_WIDE_SLOT_LOAD
#undef VANTREL_WIDE_START_CUTS
#undef VANTREL_WIDE_SLOT_START_CUTS
#undef VANTREL_WIDE_SLOT_PASS
#undef VANTREL_WIDE_SLOT_PASS_CUT
#undef VANTREL_WIDE_SLOT_TEST
#undef VANTREL_WIDE_END
#undef VANTREL_WIDE_KEEP_CUTS
#undef VANTREL_WIDE_NO_CUTS
#undef VANTREL_WIDE_SLOT_END
#undef VANTREL_WIDE_SLOT_END_CUTS
#undef VANTREL_WIDE_BLOCK
#undef VANTREL_WIDE_NO_START
#undef VANTREL_SWEEP_STEP
#undef VANTREL_SWEEP_ROW
#undef VANTREL_SWEEP_ROUND
#undef VANTREL_BEGIN_OWN
#undef VANTREL_BEGIN_MEET
#undef VANTREL_SWEEP_BEGIN
#undef VANTREL_SWEEP_TURN
#undef VANTREL_SWEEP_REGISTERS
#undef VANTREL_SWEEP_LOAD
#undef VANTREL_SWEEP_STORE

}  // namespace vantrel::kernel_detail

#endif
