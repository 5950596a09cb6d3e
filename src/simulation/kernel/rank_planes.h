#pragma once
// The stock as four bit planes: bit i of Bit[b] is bit b of the rank at stock index i (0-based).
// A whole pass is compared with the calls in a few word operations, and its hits leave the
// stock in one compaction.

#include <bit>
#include <cstdint>

#include "simulation/rules/deck.h"

namespace vantrel {

struct RankPlanes {
  std::uint64_t Bit[4] = {0, 0, 0, 0};
};

inline Rank RankAt(const RankPlanes& planes, int index) {
  Rank rank = 0;
  for (int b = 0; b < 4; ++b) rank |= static_cast<Rank>((planes.Bit[b] >> index) & 1) << b;
  return rank;
}

namespace kernel_detail {

// The calls of a pass as planes like the stock's, one row per call offset c (the call next,
// minus one): bit i of Bit[b] is bit b of the call (c + i) mod 13 + 1 that meets stock index i.
// Past index 51 a row calls 15, no rank and not the zero that fills the stock past its cards,
// so a pass compares all 64 bits without masking off the stock's end. Rows are 64 bytes apart:
// 64 x c addresses a row and, plus the stock size, the next pass's offset in NextCall.
struct CallRow {
  std::uint64_t Bit[4];
  std::uint64_t Unused[4];
};

static_assert(sizeof(CallRow) == 64, "CallRowAt and NextCall address rows as 64 x the offset");

struct CallTables {
  CallRow Rows[kRanks];
  std::uint16_t NextCall[kRanks * 64];  // [64 c + n] = 64 x ((c + n) mod 13)
  std::int8_t StrikesLeftMask[64];      // [n] = 0 for n a multiple of 13, else -1
};

constexpr CallTables MakeCallTables() {
  CallTables tables{};
  for (int c = 0; c < kRanks; ++c) {
    for (int i = 0; i < 64; ++i) {
      const int call = i < kDeckSize ? (c + i) % kRanks + 1 : 15;
      for (int b = 0; b < 4; ++b)
        tables.Rows[c].Bit[b] |= static_cast<std::uint64_t>((call >> b) & 1) << i;
    }
    for (int n = 0; n < 64; ++n)
      tables.NextCall[64 * c + n] = static_cast<std::uint16_t>(64 * ((c + n) % kRanks));
  }
  for (int n = 0; n < 64; ++n) tables.StrikesLeftMask[n] = n % kRanks == 0 ? 0 : -1;
  return tables;
}

alignas(64) inline constexpr CallTables kCallTables = MakeCallTables();
static_assert(sizeof(kCallTables.NextCall) / sizeof(kCallTables.NextCall[0]) == 64 * kRanks &&
                  kDeckSize < 64,
              "NextCall has a slot for every offset and every stock size");

inline const CallRow& CallRowAt(std::int64_t call64) {
  return *reinterpret_cast<const CallRow*>(reinterpret_cast<const char*>(kCallTables.Rows) +
                                           call64);
}

// Bit i is set unless the card at stock index i meets its call; every bit past the stock (zero
// there) is set. Written out plane by plane: the planes must stay in registers, and a loop here
// invites the compiler to move them through vector registers and memory.
inline std::uint64_t MissesOfPass(const RankPlanes& stock, const CallRow& calls) {
  return ((stock.Bit[0] ^ calls.Bit[0]) | (stock.Bit[1] ^ calls.Bit[1])) |
         ((stock.Bit[2] ^ calls.Bit[2]) | (stock.Bit[3] ^ calls.Bit[3]));
}

// The hits of a deal's first pass (FirstPassHits), from its planes as dealt: the first pass
// meets the calls of offset 0, and past the stock every bit is a miss.
inline int FirstPassHitsOfPlanes(const RankPlanes& stock) {
  return std::popcount(~MissesOfPass(stock, CallRowAt(0)));
}

// From 64 words of ranks (zero past the stock).
inline RankPlanes PlanesFromWordsPortable(const std::uint32_t* ranks) {
  RankPlanes planes;
  for (int i = 0; i < 64; ++i)
    for (int b = 0; b < 4; ++b)
      planes.Bit[b] |= static_cast<std::uint64_t>((ranks[i] >> b) & 1) << i;
  return planes;
}

// Removes the hits one at a time, the highest first, so that lower indices keep their places.
inline void RemoveHitsOneByOne(RankPlanes& planes, std::uint64_t hits) {
  while (hits != 0) {
    const int index = 63 - std::countl_zero(hits);
    hits ^= std::uint64_t{1} << index;
    const std::uint64_t below = (std::uint64_t{1} << index) - 1;
    planes.Bit[0] = (planes.Bit[0] & below) | ((planes.Bit[0] >> 1) & ~below);
    planes.Bit[1] = (planes.Bit[1] & below) | ((planes.Bit[1] >> 1) & ~below);
    planes.Bit[2] = (planes.Bit[2] & below) | ((planes.Bit[2] >> 1) & ~below);
    planes.Bit[3] = (planes.Bit[3] & below) | ((planes.Bit[3] >> 1) & ~below);
  }
}

}  // namespace kernel_detail
}  // namespace vantrel
