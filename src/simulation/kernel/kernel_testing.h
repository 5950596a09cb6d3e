#pragma once
// What only tests and benchmarks call: a kernel's single steps, and the choice of a kernel on
// another processor's cpuid values. Each call checks the machine first, as the face does.

#include <cstdint>

#include "simulation/kernel/all_limits_play.h"
#include "simulation/kernel/block_deal.h"
#include "simulation/kernel/cpu_features.h"
#include "simulation/kernel/kernel.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/game.h"

#ifdef VANTREL_X86_KERNELS
#include "simulation/kernel/x86/fair_wide_deal.h"
#include "simulation/kernel/x86/wide_deal.h"
#include "simulation/kernel/x86/wide_play.h"
#endif

namespace vantrel {

// The kernel this build would choose on a processor with these values, and whether it would run
// `isa` there.
KernelIsa BestKernelFor(const CpuidValues& values);
bool KernelRunsFor(KernelIsa isa, const CpuidValues& values);

// Deals the eight games whose first seeds are `seeds`, as bit planes of their stocks (52 cards,
// the first card at bit 0). CardByCard deals through the portable code.
void DealEightPlanes(KernelIsa isa, const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]);

// PlayFrom through a whole-pass kernel: the same result and the same state afterwards (stock
// positions past CardsLeft aside). Ranks must be 1..13.
GameResult PlayFromByPasses(PassState& state, std::int32_t strikeLimit, KernelIsa isa);

// A dealt deck played once under every limit by a whole-pass kernel (CardByCard falls back to
// the portable one); ranges of deals use PlayAllLimitsRange.
AllLimitsGame PlayAllLimitsOf(const Deck& deck, KernelIsa isa);

#ifdef VANTREL_X86_KERNELS
// The decks of a block of 64 deals by the wide deal of the avx512 kernel: lane d from the seed
// that `lanes` makes of `seed`.
void DealWideDecks(std::uint32_t seed, const kernel_detail::LaneSeeds& lanes,
                   kernel_detail::WideDecks& decks);

// The fair decks of games first..first + 63 of a run seeded `seed`, by the avx512 kernel's fair
// deal of 64 decks at once.
void DealFairWideDecks(std::uint32_t seed, std::int64_t first, kernel_detail::WideDecks& decks);

// The games of a block played out by the wide play, kWideSlots side by side, under `limit` (1 or
// more): each game's last word (block_play.h).
void PlayWideBlock(const kernel_detail::DeckBytes* decks, int count, std::int32_t limit,
                   kernel_detail::GameWord* words);

// The games of a block of at most 64 played out as a run plays them while it deals the next
// block beside them: each game's last word, and the next block's decks (with `fair`, games
// nextFirst..nextFirst + 63 of a run seeded `seed`; else the 64 legacy deals from block seed
// `seed`, as DealWideDecks with the run's lanes).
void PlayWideBlockDealingAhead(const kernel_detail::DeckBytes* decks, int count, std::int32_t limit,
                               kernel_detail::GameWord* words, bool fair, std::uint32_t seed,
                               std::int64_t nextFirst, kernel_detail::WideDecks& next);
#endif

}  // namespace vantrel
