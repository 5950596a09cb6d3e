#pragma once
// The figures of a set of games: what every run, range and limit of the odds adds up. They add
// up in any order, so threads and slices each keep their own and join them at the end. The list
// of figures (ForEachFigure) is what adding, printing, the documents and their check go through.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "simulation/rules/game.h"

namespace vantrel {

// The most games the since-reset figures may hold. A game makes fewer than 2^10 passes (at most
// 52 with a hit, 12 strikes in a row at each of 48 stock sizes, and the last streak), so every sum
// of cycles or strikes stays below 2^60, and every count is exact as a double, as the interval of
// the win chance needs. 2^50 games are years of play on any machine.
inline constexpr std::int64_t kMaxGamesSinceReset = std::int64_t{1} << 50;

// The deals by their hits in the first pass (FirstPassHits), 0 to 52.
inline constexpr int kFirstPassHitBuckets = kDeckSize + 1;
using FirstPassHitCounts = std::array<std::int64_t, kFirstPassHitBuckets>;

struct GameTally {
  std::int64_t Wins = 0;
  std::int64_t Losses = 0;
  std::int64_t Moral = 0;  // losses with fewer than 10 cards left
  std::int64_t WinCycles = 0;
  std::int64_t LossCycles = 0;
  std::int64_t StrikeSum = 0;  // over the wins
  std::int64_t MinStrikes = kNoWinMinStrikes;
  std::int64_t MaxStrikes = 0;
  StrikeDistribution Distribution{};
  FirstPassHitCounts FirstPassHits{};

  bool operator==(const GameTally&) const = default;
};

// How a figure adds up, and so how it is added, written, read and checked.
enum class FigureKind {
  Count,          // a count or a sum over the games
  FewestStrikes,  // the strike extremes of the wins, kept as they are without one
  MostStrikes,
  StrikeBuckets,  // the wins by their strikes, one count per strike count
  DealBuckets,    // the deals by a property of the deal alone: the same under every limit
};

struct TallyFigure {
  std::string_view Key;  // its name in the JSON documents
  FigureKind Kind;
};

// Every figure of a tally, in the order the documents give them: visit(figure, member) with a
// pointer to the member of GameTally that holds it. FigureValues views any of them as counts.
template <class Visit>
constexpr void ForEachFigure(Visit&& visit) {
  visit(TallyFigure{"games_won", FigureKind::Count}, &GameTally::Wins);
  visit(TallyFigure{"games_lost", FigureKind::Count}, &GameTally::Losses);
  visit(TallyFigure{"losses_under_10_cards_left", FigureKind::Count}, &GameTally::Moral);
  visit(TallyFigure{"win_cycles", FigureKind::Count}, &GameTally::WinCycles);
  visit(TallyFigure{"loss_cycles", FigureKind::Count}, &GameTally::LossCycles);
  visit(TallyFigure{"win_strikes", FigureKind::Count}, &GameTally::StrikeSum);
  visit(TallyFigure{"min_strikes_to_win", FigureKind::FewestStrikes}, &GameTally::MinStrikes);
  visit(TallyFigure{"max_strikes_to_win", FigureKind::MostStrikes}, &GameTally::MaxStrikes);
  visit(TallyFigure{"distribution", FigureKind::StrikeBuckets}, &GameTally::Distribution);
  visit(TallyFigure{"first_pass_hits", FigureKind::DealBuckets}, &GameTally::FirstPassHits);
}

// A figure of one count, or of buckets, as a row of counts.
inline std::span<std::int64_t> FigureValues(std::int64_t& count) { return {&count, 1}; }
inline std::span<const std::int64_t> FigureValues(const std::int64_t& count) { return {&count, 1}; }
template <std::size_t N>
std::span<std::int64_t> FigureValues(std::array<std::int64_t, N>& buckets) {
  return buckets;
}
template <std::size_t N>
std::span<const std::int64_t> FigureValues(const std::array<std::int64_t, N>& buckets) {
  return buckets;
}

// Whether a figure stands for one count in a document (the strike extremes: null without a win).
constexpr bool IsOneCount(FigureKind kind) {
  return kind != FigureKind::StrikeBuckets && kind != FigureKind::DealBuckets;
}

// One game's end into the tally: won when no card is left. Counted both ways under masks, with
// no branch on which: whether a game is won is as good as random, and a mispredicted branch per
// game costs more than the masks.
inline void CountGame(GameTally& tally, std::int32_t cardsLeft, std::int64_t strikes,
                      std::int64_t cycles) {
  const bool won = cardsLeft == 0;
  assert(!won || (strikes >= 0 && strikes < kStrikeBuckets));
  const std::int64_t ifWon = -std::int64_t{won};
  tally.Wins += won;
  tally.Losses += !won;
  tally.Moral += !won & (cardsLeft < 10);
  tally.WinCycles += cycles & ifWon;
  tally.LossCycles += cycles & ~ifWon;
  tally.StrikeSum += strikes & ifWon;
  tally.MinStrikes = std::min(tally.MinStrikes, (strikes & ifWon) | (kNoWinMinStrikes & ~ifWon));
  tally.MaxStrikes = std::max(tally.MaxStrikes, strikes & ifWon);
  tally.Distribution[static_cast<std::size_t>(strikes & ifWon)] += won;  // a loss adds 0 to [0]
}

inline void CountGame(GameTally& tally, const GameResult& result) {
  CountGame(tally, result.CardsLeft, result.Strikes, result.Cycles);
}

// A deal's hits in its first pass into its row of counts, apart from its game's end: the odds
// count them once per deal for all the limits.
inline void CountFirstPass(FirstPassHitCounts& counts, int hits) {
  assert(hits >= 0 && hits < kFirstPassHitBuckets);
  ++counts[static_cast<std::size_t>(hits)];
}

// A tally without wins leaves the strike extremes alone. Throws std::overflow_error, leaving
// `into` part-added, when a sum would pass 2^63 - 1.
void AddTally(GameTally& into, const GameTally& from);

// For test failures: the counts, and the distribution's buckets that are not zero.
void PrintTo(const GameTally& tally, std::ostream* out);

}  // namespace vantrel
