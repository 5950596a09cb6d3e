#pragma once
// What a pass of the wide play (wide_play.h) looks up: the call rows, the place after a pass,
// what a strike adds to a game's word and the mask bit of a cut's streak, in one table so that
// the lookups share one base register (the play of several games side by side runs short of
// general registers otherwise).

#include <cstdint>

#include "simulation/kernel/block_play.h"
#include "simulation/kernel/x86/x86_target.h"
#include "simulation/rules/deck.h"

namespace vantrel::kernel_detail {

// A game's place between passes in one word: 64 x the call offset of the next pass (the call,
// minus one), plus the cards left. Its low six bits are the cards, and without them it is the
// byte offset of the next pass's call row. Offset 13 is no game's (a slot with nothing to play):
// its row meets nothing, and its place stays and its word with it.
inline constexpr int kIdleOffset = kRanks;
inline constexpr std::int64_t kIdlePlace = 64 * kIdleOffset;
inline constexpr int kPlaces = (kRanks + 1) * 64;

struct WideCallRows {
  // [c][i] = (c + i) mod 13 + 1, the call that meets stock index i in a pass from offset c;
  // 15 past index 51, which meets neither a rank nor the zeros past the stock.
  alignas(64) std::uint8_t Row[kRanks + 1][64];
  // [place] = the place after a pass from `place` with no hit: the call offset moves on by the
  // cards turned, the cards stay. A pass's hits are then taken off the cards.
  std::uint16_t AfterPass[kPlaces];
  // [place] = what a strike adds to a game's word (block_play.h), by the place of the pass, so
  // that the pass reads it without masking the cards out of the place.
  GameWord AfterStrike[kPlaces];
  // [streak] = 1 << streak, the cut a word is noted in: bits 0-7 for the cuts of streaks 0-7,
  // 8-15 for those of 8-15 (wide_pass.h).
  std::uint16_t StreakBit[16];
};

constexpr WideCallRows MakeWideCallRows() {
  WideCallRows rows{};
  for (int c = 0; c < kRanks; ++c) {
    for (int i = 0; i < 64; ++i)
      rows.Row[c][i] = static_cast<std::uint8_t>(i < kDeckSize ? (c + i) % kRanks + 1 : 15);
    for (int n = 0; n < 64; ++n) {
      rows.AfterPass[64 * c + n] = static_cast<std::uint16_t>(64 * ((c + n) % kRanks) + n);
      rows.AfterStrike[64 * c + n] = AfterStrikeAt(n);
    }
  }
  for (int i = 0; i < 64; ++i) {
    rows.Row[kIdleOffset][i] = 15;
    rows.AfterPass[kIdlePlace + i] = static_cast<std::uint16_t>(kIdlePlace + i);
    rows.AfterStrike[kIdlePlace + i] = 0;
  }
  for (int streak = 0; streak < 16; ++streak)
    rows.StreakBit[streak] = static_cast<std::uint16_t>(1u << streak);
  return rows;
}

alignas(64) inline constexpr WideCallRows kWideCallRows = MakeWideCallRows();

}  // namespace vantrel::kernel_detail
