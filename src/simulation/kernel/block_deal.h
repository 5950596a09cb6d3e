#pragma once
// Eight deals at once. One deck's swaps run slowly because a swap often loads a slot that a swap
// just before it stored; the swaps of eight decks are independent, so with the eight interleaved
// in one loop those loads no longer wait. The decks are filled by whole vector moves before the
// loop, and the loop touches nothing but partners and cards.

#include <algorithm>
#include <cstdint>

#include "simulation/kernel/fast_deal.h"
#include "simulation/kernel/rank_planes.h"
#include "simulation/rules/fair_deck.h"
#include "simulation/rules/shuffle.h"

namespace vantrel {

inline constexpr int kDecksAtOnce = 8;

// A deal's first seed is the seed before its first draw; the next game's is Advance(kDealJump, s).
using EightSeeds = std::uint32_t[kDecksAtOnce];

namespace kernel_detail {

// The working space of eight deals, kept by the caller so that nothing is set up per deal.
struct EightDeals {
  alignas(32) DeckWords Decks[kDecksAtOnce];
  alignas(32) DealPartners Partners[kDecksAtOnce];
};

// Thirty-two deals at once in byte rows, one deck a byte lane (x86/row_deal.h deals them so).
inline constexpr int kRowLanes = 32;

// The first seeds of a block's 32 deals.
using RowSeeds = std::uint32_t[kRowLanes];

// The working space of a block's deal in rows, kept by the caller (about 9 KB).
struct RowDeal {
  alignas(32) std::uint8_t Partners[kDrawsPerDeal][kRowLanes];  // [draw][lane]
  alignas(32) std::uint8_t Rows[64][kRowLanes];   // [position][lane]; rows 52..63 zero
  alignas(32) std::uint8_t Decks[kRowLanes][64];  // [lane][position]; zero past the cards
};

static_assert(sizeof(DeckWords) == 256 && sizeof(DealPartners) == kPartnerSlots,
              "the swap loop addresses decks and partners at fixed strides");

// The swaps of the eight decks, deck by deck within each step. The step for position 0 swaps the
// top card with itself and is left out: 51 swaps a pass, 153 a deal.
inline void SwapEightDecks(EightDeals& deals) {
  std::uint32_t* __restrict cards = deals.Decks[0].data();
  const std::uint8_t* __restrict partner = deals.Partners[0].data();
  for (int pass = 0; pass < 3; ++pass, ++partner) {
    for (int i = kDeckSize - 1; i >= 1; --i, ++partner) {
#pragma GCC unroll 8
      for (int d = 0; d < kDecksAtOnce; ++d) {
        std::uint32_t* deck = cards + d * 64;
        const std::uint32_t j = partner[d * kPartnerSlots];
        const std::uint32_t card = deck[i];
        deck[i] = deck[j];
        deck[j] = card;
      }
    }
  }
}

template <class Ops>
inline void DealEight(const EightSeeds& seeds, EightDeals& deals) {
  for (int d = 0; d < kDecksAtOnce; ++d) Ops::ComputePartners(seeds[d], deals.Partners[d]);
  for (DeckWords& deck : deals.Decks) Ops::FillOrdered(deck);
  SwapEightDecks(deals);
}

template <class Ops>
inline void DealEightPlanesWith(const EightSeeds& seeds, RankPlanes (&planes)[kDecksAtOnce]) {
  EightDeals deals;
  DealEight<Ops>(seeds, deals);
  for (int d = 0; d < kDecksAtOnce; ++d) planes[d] = Ops::Planes(deals.Decks[d].data());
}

// The first seeds of the next eight deals from `seed`, which moves past them: `step` apart
// (kDealJump for the games of a run).
inline void NextEightSeeds(std::uint32_t& seed, EightSeeds& seeds, const LcgJump& step) {
  for (std::uint32_t& s : seeds) {
    s = seed;
    seed = Advance(step, seed);
  }
}

// Consecutive deals dealt into blocks of stocks: legacy decks from first seeds `Step` apart, eight
// at a time, or fair decks one by one as games First, First + 1, ... of the seed FairSeed. The
// run and the odds deal through it alike.
struct BlockDealer {
  DeckKind Deck = DeckKind::Legacy;
  std::uint32_t Seed = 0;  // legacy: the first seed of the next deal
  LcgJump Step = kDealJump;
  std::uint32_t FairSeed = 0;
  std::int64_t Next = 0;  // uniform: the game number of the next deal
  EightDeals Deals = {};  // working space
  RowDeal Rows = {};      // working space of operations that deal 32 at a time in rows

  // The next `count` deals into stocks[0..count-1]. Legacy decks are dealt in whole eights, so
  // stocks needs room for count rounded up to eight; the deals past `count` are dealt again by
  // the next call. Operations with kDealsInRows deal them, and fair decks too, 32 at a time in
  // byte rows (x86/row_deal.h, x86/fair_row_deal.h) and fill only the stocks asked for.
  template <class Ops>
  void DealInto(int count, RankPlanes* stocks) {
    if constexpr (Ops::kDealsInRows) {
      if (Deck == DeckKind::Uniform) {
        for (int d = 0; d < count; d += kRowLanes) {
          Ops::DealFairRows(FairSeed, Next, Rows);
          const int dealt = std::min(kRowLanes, count - d);
          for (int k = 0; k < dealt; ++k) stocks[d + k] = Ops::PlanesOfBytes(Rows.Decks[k]);
          Next += dealt;  // the next call deals on from the first deal not asked for
        }
        return;
      }
    }
    if (Deck == DeckKind::Uniform) {
      alignas(32) DeckWords deck;
      for (int i = 0; i < count; ++i) {
        Ops::FillOrdered(deck);
        FairShuffle(deck, FairSeed, Next++);
        stocks[i] = Ops::Planes(deck.data());
      }
      return;
    }
    if constexpr (Ops::kDealsInRows) {
      for (int d = 0; d < count; d += kRowLanes) {
        RowSeeds seeds;
        for (std::uint32_t& s : seeds) {
          s = Seed;
          Seed = Advance(Step, Seed);
        }
        Ops::DealRows(seeds, Rows);
        const int dealt = std::min(kRowLanes, count - d);
        for (int k = 0; k < dealt; ++k) stocks[d + k] = Ops::PlanesOfBytes(Rows.Decks[k]);
        // The next call deals on from the first deal not asked for.
        if (dealt < kRowLanes) Seed = seeds[dealt];
      }
      return;
    }
    for (int d = 0; d < count; d += kDecksAtOnce) {
      EightSeeds seeds;
      NextEightSeeds(Seed, seeds, Step);
      DealEight<Ops>(seeds, Deals);
      for (int k = 0; k < kDecksAtOnce; ++k) stocks[d + k] = Ops::Planes(Deals.Decks[k].data());
      // The next call deals on from the first deal not asked for.
      if (count - d < kDecksAtOnce) Seed = seeds[count - d];
    }
  }
};

}  // namespace kernel_detail
}  // namespace vantrel
