#pragma once
// The wide play of a block, five games side by side, in x86-64 assembly. Written by hand because
// the compiler did not keep more than three games in registers: it kept the slots' places and
// words in memory, stored and loaded again on the chain from one pass to the next. Here the five
// games are twenty registers (ten more for the cuts), a pass is 13 instructions and 9 more to
// note a cut, and a game's end (its word and cuts kept, the next deck taken) touches only its
// own slot. The steps are PlayWidePass's and NoteWideCut's and the ends PlayWideSideBySide's
// (wide_play.h), which play the same games where the build has no assembly; the tests hold both
// to the card-by-card rules.

#include <cstddef>
#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/x86/wide_call_rows.h"
#include "simulation/kernel/x86/x86_target.h"

// The loop needs fourteen general registers and up to twenty-one vector ones at once; where the
// build has no assembly (VANTREL_X86_ASM, kernel_target.h) the C++ loop of wide_play.h plays.
#ifdef VANTREL_X86_ASM

namespace vantrel::kernel_detail {

inline constexpr int kWideAsmSlots = 5;

// What the loop reads and writes at a game's end, at the offsets it is written with.
struct WidePlayState {
  const std::uint8_t (*Decks)[64];
  GameWord* EndWords;                // [game] = its last word
  void* EndCuts;                     // [game] = its cuts (WideCuts, 128 bytes), with cuts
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

// Notes word W in its cuts, LOW (streaks 0-7) and HIGH (8-15): the smaller of the word and the
// cut at its streak.
#define VANTREL_WIDE_CUT(W, LOW, HIGH)                                         \
  "rorx $32, %%" W ", %%rax\n\t"                                               \
  "and $15, %%eax\n\t"                                                         \
  "kmovw 9856(%%rsi,%%rax,2), %%k2\n\t"                                        \
  "kshiftrw $8, %%k2, %%k3\n\t"                                                \
  "vpbroadcastq %%" W ", %%zmm26\n\t"                                          \
  "vpminuq %%zmm26, %%" LOW ", %%" LOW "%{%%k2%}\n\t"                          \
  "vpminuq %%zmm26, %%" HIGH ", %%" HIGH "%{%%k3%}\n\t"

// The five slots' registers: stock, call row, place, word, the cuts of streaks 0-7 and 8-15, and
// the label of the next slot's test.
#define VANTREL_WIDE_SLOTS(DO)                                                 \
  DO(0, "zmm0", "zmm5", "rbx", "r11", "zmm16", "zmm17", "61")                  \
  DO(1, "zmm1", "zmm6", "rdi", "r12", "zmm18", "zmm19", "62")                  \
  DO(2, "zmm2", "zmm7", "r8", "r13", "zmm20", "zmm21", "63")                   \
  DO(3, "zmm3", "zmm8", "r9", "r14", "zmm22", "zmm23", "64")                   \
  DO(4, "zmm4", "zmm9", "r10", "r15", "zmm24", "zmm25", "65")

// The block's first games from the slots at rax (WideGame: 192 bytes, the place at 128 and the
// word at 136); the cuts start empty (all ones).
#define VANTREL_WIDE_SLOT_LOAD(N, S, C, P, W, LOW, HIGH, NEXT)                 \
  "vmovdqa64 " #N "*192(%%rax), %%" S "\n\t"                                   \
  "vmovdqa64 " #N "*192+64(%%rax), %%" C "\n\t"                                \
  "mov " #N "*192+128(%%rax), %%" P "\n\t"                                     \
  "mov " #N "*192+136(%%rax), %%" W "\n\t"
#define VANTREL_WIDE_START_CUTS(LOW, HIGH)                                     \
  "vpternlogd $0xff, %%" LOW ", %%" LOW ", %%" LOW "\n\t"                      \
  "vpternlogd $0xff, %%" HIGH ", %%" HIGH ", %%" HIGH "\n\t"
#define VANTREL_WIDE_SLOT_START_CUTS(N, S, C, P, W, LOW, HIGH, NEXT) VANTREL_WIDE_START_CUTS(LOW, HIGH)

#define VANTREL_WIDE_SLOT_PASS(N, S, C, P, W, LOW, HIGH, NEXT) VANTREL_WIDE_PASS(S, C, P, W)
#define VANTREL_WIDE_SLOT_PASS_CUT(N, S, C, P, W, LOW, HIGH, NEXT)             \
  VANTREL_WIDE_PASS(S, C, P, W) VANTREL_WIDE_CUT(W, LOW, HIGH)

// A round starts with each slot's word against `over`: a branch of its own, taken once per game
// (one misprediction per game), to the slot's end (label 5N), which comes back to the next
// slot's test.
#define VANTREL_WIDE_SLOT_TEST(N, S, C, P, W, LOW, HIGH, NEXT)                 \
  "6" #N ":\n\t"                                                               \
  "cmp %[over], %%" W "\n\t"                                                   \
  "jae 5" #N "f\n\t"

// The end of slot N's game: its word (and cuts) kept at its game's index in the state's ends,
// then the block's next game, or, with none left, the idle place (wide_call_rows.h), where the
// slot never ends; the play is over when no slot has a game. rax holds the state
// (WidePlayState); rcx and rdx are scratch.
#define VANTREL_WIDE_END(N, S, C, P, W, LOW, HIGH, NEXT, KEEP_CUTS, START_CUTS) \
  "5" #N ":\n\t"                                                               \
  "mov %[stateAt], %%rax\n\t"                                                  \
  "movslq 32+4*" #N "(%%rax), %%rcx\n\t"                                       \
  "mov 8(%%rax), %%rdx\n\t"                                                    \
  "mov %%" W ", (%%rdx,%%rcx,8)\n\t"                                           \
  KEEP_CUTS(LOW, HIGH)                                                         \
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
  START_CUTS(LOW, HIGH)                                                        \
  "jmp " NEXT "b\n\t"                                                          \
  "7" #N ":\n\t"                                                               \
  "vpxord %%" S ", %%" S ", %%" S "\n\t"                                       \
  "vmovdqa64 832(%%rsi), %%" C "\n\t"                                          \
  "mov $832, %%" P "\n\t"                                                      \
  "xor %%" W ", %%" W "\n\t"                                                   \
  "decl 52(%%rax)\n\t"                                                         \
  "jz 9f\n\t"                                                                  \
  "jmp " NEXT "b\n\t"
#define VANTREL_WIDE_KEEP_CUTS(LOW, HIGH)                                      \
  "mov 16(%%rax), %%rdx\n\t"                                                   \
  "shl $7, %%rcx\n\t"                                                          \
  "vmovdqa64 %%" LOW ", (%%rdx,%%rcx)\n\t"                                     \
  "vmovdqa64 %%" HIGH ", 64(%%rdx,%%rcx)\n\t"
#define VANTREL_WIDE_NO_CUTS(LOW, HIGH) ""
#define VANTREL_WIDE_SLOT_END(N, S, C, P, W, LOW, HIGH, NEXT)                  \
  VANTREL_WIDE_END(N, S, C, P, W, LOW, HIGH, NEXT, VANTREL_WIDE_NO_CUTS, VANTREL_WIDE_NO_CUTS)
#define VANTREL_WIDE_SLOT_END_CUTS(N, S, C, P, W, LOW, HIGH, NEXT)             \
  VANTREL_WIDE_END(N, S, C, P, W, LOW, HIGH, NEXT, VANTREL_WIDE_KEEP_CUTS, VANTREL_WIDE_START_CUTS)

// The play: the first games loaded, then rounds of the tests and the five passes.
#define VANTREL_WIDE_BLOCK(PASS, END, START)                                   \
  "mov %[slotsAt], %%rax\n\t"                                                  \
  VANTREL_WIDE_SLOTS(VANTREL_WIDE_SLOT_LOAD)                                   \
  VANTREL_WIDE_SLOTS(START)                                                    \
  "mov %[rowsAt], %%rsi\n\t"                                                   \
  "1:\n\t"                                                                     \
  VANTREL_WIDE_SLOTS(VANTREL_WIDE_SLOT_TEST)                                   \
  "65:\n\t"                                                                    \
  VANTREL_WIDE_SLOTS(PASS)                                                     \
  "jmp 1b\n\t"                                                                 \
  VANTREL_WIDE_SLOTS(END)                                                      \
  "9:"
#define VANTREL_WIDE_NO_START(N, S, C, P, W, LOW, HIGH, NEXT) ""
// clang-format on

// Plays the block's `state.Count` games (at least one) side by side from the first five in
// `slot` (WideGame's layout; idle slots where the block has fewer games) until every one has
// ended, each game's last word into state.EndWords and with cuts (each pass noting its word in
// its slot's two 512-bit records, streaks 0-7 and 8-15) its cuts into state.EndCuts.
template <bool kNotes, class Slot>
VANTREL_TARGET_AVX512 inline void PlayWideBlockAsm(const Slot (&slot)[kWideAsmSlots],
                                                   WidePlayState& state, GameWord over) {
  static_assert(sizeof(Slot) == 192 && offsetof(Slot, Calls) == 64 &&
                    offsetof(Slot, Place) == 128 && offsetof(Slot, Word) == 136,
                "the slots are loaded at these offsets");
  const Slot* const slotsAt = slot;
  WidePlayState* const stateAt = &state;
  const WideCallRows* const rowsAt = &kWideCallRows;
  if constexpr (kNotes) {
    asm volatile(
        VANTREL_WIDE_BLOCK(VANTREL_WIDE_SLOT_PASS_CUT, VANTREL_WIDE_SLOT_END_CUTS,
                           VANTREL_WIDE_SLOT_START_CUTS)
        :
        : [slotsAt] "m"(slotsAt), [stateAt] "m"(stateAt), [rowsAt] "m"(rowsAt), [over] "m"(over)
        : "cc", "memory", "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11", "r12",
          "r13", "r14", "r15", "k1", "k2", "k3", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5",
          "xmm6", "xmm7", "xmm8", "xmm9", "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21",
          "xmm22", "xmm23", "xmm24", "xmm25", "xmm26");
  } else {
    asm volatile(
        VANTREL_WIDE_BLOCK(VANTREL_WIDE_SLOT_PASS, VANTREL_WIDE_SLOT_END, VANTREL_WIDE_NO_START)
        :
        : [slotsAt] "m"(slotsAt), [stateAt] "m"(stateAt), [rowsAt] "m"(rowsAt), [over] "m"(over)
        : "cc", "memory", "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11", "r12",
          "r13", "r14", "r15", "k1", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7",
          "xmm8", "xmm9");
  }
}

#undef VANTREL_WIDE_PASS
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

}  // namespace vantrel::kernel_detail

#endif
