#include "simulation/odds/odds_check.h"

#include <algorithm>

#include "simulation/rules/game_tally.h"

namespace vantrel {

namespace {

// The longest run of strikes in a row that a game under `limit` survives. With n cards in the
// stock and n not a multiple of 13, each card meets every call within 13 passes, so a 13th pass
// in a row without a hit cannot come; with n a multiple of 13 the first such pass loses.
std::int64_t LongestSurvivedRun(std::int32_t limit) { return std::min(limit - 1, kRanks - 1); }

// Strike runs come at distinct stock sizes (a hit pass ends each one) that are not multiples of
// 13 and below 52: at most 48 of them.
constexpr std::int64_t kStrikeRunStocks = kDeckSize - kDeckSize / kRanks;

// Figures of games all won under `limit`: a whole limit's wins, or the wins that a limit adds
// over the one below it.
std::string WinFault(const GameTally& t, std::int32_t limit) {
  const std::int64_t run = LongestSurvivedRun(limit);
  // Each win ends with the hit pass that empties the stock; its other passes are strikes or hit
  // passes, at most 52 hit passes in all. The strikes come in runs of at most `run`, each
  // between two hit passes, so at most run x (hit passes - 1) of them.
  const std::int64_t hitPasses = t.WinCycles - t.StrikeSum;
  if (hitPasses < t.Wins) return "fewer win cycles than the wins and their strikes make";
  if (hitPasses > kDeckSize * t.Wins) return "more win cycles than the wins can make";
  if (t.StrikeSum > run * (hitPasses - t.Wins))
    return "more win strikes than runs of " + std::to_string(run) + " between hit passes make";
  if (t.Wins > 0 && t.MaxStrikes > run * kStrikeRunStocks)
    return "more strikes in a win than " + std::to_string(run * kStrikeRunStocks);
  return {};
}

// Every count and bucket of the list of figures; the strike extremes are held to the
// distribution below.
bool AnyCountNegative(const GameTally& t) {
  bool negative = false;
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (figure.Kind == FigureKind::FewestStrikes || figure.Kind == FigureKind::MostStrikes) return;
    for (const std::int64_t value : FigureValues(t.*member)) negative |= value < 0;
  });
  return negative;
}

std::string LimitFault(const GameTally& t, std::int32_t limit, std::int64_t deals) {
  if (AnyCountNegative(t)) return "a negative count";
  if (t.Wins > deals || t.Losses != deals - t.Wins)
    return "wins and losses do not add up to the games";
  if (t.Moral > t.Losses) return "more losses under 10 cards left than losses";
  // A loss with a number of cards left that is not a multiple of 13 (every one under 10) ends
  // on `limit` strikes in a row, which only a limit of 12 or less can reach, after at least one
  // hit pass; every other loss makes at least its one losing pass.
  if (t.Moral > 0 && limit >= kRanks)
    return "losses under 10 cards left, which need 13 strikes in a row";
  if (t.LossCycles < t.Losses + limit * t.Moral) return "fewer loss cycles than the losses make";
  // Both products stay below 2^60 with deals <= 2^50.
  const std::int64_t mostCycles = MaxCyclesPerGame(limit);
  if (t.WinCycles > mostCycles * t.Wins) return "more win cycles than the wins can make";
  if (t.LossCycles > mostCycles * t.Losses) return "more loss cycles than the losses can make";
  std::int64_t wins = 0;
  std::int64_t first = -1;
  std::int64_t last = -1;
  for (std::int64_t s = 0; s < kStrikeBuckets; ++s) {
    const std::int64_t n = t.Distribution[static_cast<std::size_t>(s)];
    if (n > t.Wins - wins) return "the distribution does not add up to the wins";
    wins += n;
    if (n > 0) {
      if (first < 0) first = s;
      last = s;
    }
  }
  if (wins != t.Wins) return "the distribution does not add up to the wins";
  // Each term is at most kMaxWinStrikes x wins, and the terms' wins sum to at most 2^50.
  std::int64_t strikes = 0;
  for (std::int64_t s = 0; s < kStrikeBuckets; ++s)
    strikes += s * t.Distribution[static_cast<std::size_t>(s)];
  if (strikes != t.StrikeSum) return "the win strikes are not the distribution's sum";
  if (t.Wins == 0) {
    if (t.MinStrikes != kNoWinMinStrikes || t.MaxStrikes != 0)
      return "strike extremes without a win";
  } else if (t.MinStrikes != first || t.MaxStrikes != last) {
    return "the fewest or most strikes are not the distribution's ends";
  }
  return WinFault(t, limit);
}

// The wins under `limit` that the limit below did not have. A game won under a limit never
// reached its streak, so it is the same game, with the same figures, under every higher limit;
// what a limit adds are games that reached a run of `limit - 1` strikes, each with at least that
// many strikes.
std::string AddedWinsFault(const GameTally& below, const GameTally& t, std::int32_t limit) {
  GameTally added;
  added.Wins = t.Wins - below.Wins;
  if (added.Wins < 0) return "fewer wins than under the limit below";
  added.WinCycles = t.WinCycles - below.WinCycles;
  added.StrikeSum = t.StrikeSum - below.StrikeSum;
  added.MaxStrikes = t.MaxStrikes;
  for (std::int64_t s = 0; s < kStrikeBuckets; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const std::int64_t more = t.Distribution[i] - below.Distribution[i];
    const std::string with = std::to_string(s) + (s == 1 ? " strike" : " strikes");
    if (more < 0) return "fewer wins with " + with + " than under the limit below";
    if (more > 0 && s < limit - 1)
      return "wins with " + with + " that the limit below does not have";
  }
  if (added.WinCycles < 0 || added.StrikeSum < 0)
    return "fewer win cycles or strikes than under the limit below";
  if (added.Wins == 0) {
    if (added.WinCycles != 0) return "win cycles that the limit below does not have";
    return {};
  }
  const std::string fault = WinFault(added, limit);
  return fault.empty() ? fault : "the wins added to the limit below: " + fault;
}

// The figures of the deals, the same under every limit: each deal in one bucket.
std::string DealsFault(const OddsTally& tally, std::int64_t deals) {
  std::string fault;
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (figure.Kind != FigureKind::DealBuckets || !fault.empty()) return;
    std::int64_t sum = 0;
    bool past = false;  // read counts are below 2^62, but 53 of them may pass 2^63
    for (const std::int64_t n : FigureValues(tally.Limits[0].*member))
      past |= __builtin_add_overflow(sum, n, &sum);
    if (past || sum != deals) fault = std::string(figure.Key) + " do not add up to the deals";
    for (std::int32_t limit = 2; limit <= kMaxStrikeLimit && fault.empty(); ++limit)
      if (!(tally.Limits[limit - 1].*member == tally.Limits[0].*member))
        fault =
            "limit " + std::to_string(limit) + ": " + std::string(figure.Key) + " differ by limit";
  });
  return fault;
}

// What a deal's first pass makes of its game. A deal without a hit there has its first strike
// at once, so it is never won without a strike; a deal of 52 hits is won in its first pass
// without one; and one of 43 or more leaves at most 9 cards after it, so it is won or lost with
// fewer than 10 cards left.
std::string FirstPassFault(const GameTally& t, std::int64_t deals) {
  const FirstPassHitCounts& hits = t.FirstPassHits;
  if (t.Distribution[0] > deals - hits[0])
    return "more wins without a strike than deals with a hit in the first pass";
  if (t.Distribution[0] < hits[kDeckSize])
    return "fewer wins without a strike than deals won in the first pass";
  std::int64_t fewCardsLeft = 0;  // each count is at most the deals, below 2^50
  for (int k = kDeckSize - 9; k <= kDeckSize; ++k)
    fewCardsLeft += hits[static_cast<std::size_t>(k)];
  if (t.Wins + t.Moral < fewCardsLeft)
    return "fewer wins and losses under 10 cards left than deals with 43 first-pass hits or more";
  return {};
}

}  // namespace

std::int64_t MaxCyclesPerGame(std::int32_t limit) {
  // At most 52 hit passes, 48 runs of strikes each at most LongestSurvivedRun long, and, for a
  // loss, its last run: one pass with a multiple of 13 cards left, or `limit` passes in place of
  // a run of limit - 1 before its 51 hit passes at most; both come to no more than this.
  return kDeckSize + kStrikeRunStocks * LongestSurvivedRun(limit);
}

std::string OddsTallyFault(const OddsTally& tally, std::int64_t deals) {
  if (deals < 0 || deals > kMaxGamesSinceReset) return "more deals than a run may hold";
  if (tally.DealFiguresKnown)
    if (std::string fault = DealsFault(tally, deals); !fault.empty()) return fault;
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const GameTally& t = tally.Limits[limit - 1];
    std::string fault = LimitFault(t, limit, deals);
    if (fault.empty() && tally.DealFiguresKnown) fault = FirstPassFault(t, deals);
    if (fault.empty() && limit > 1) fault = AddedWinsFault(tally.Limits[limit - 2], t, limit);
    if (!fault.empty()) return "limit " + std::to_string(limit) + ": " + fault;
  }
  return {};
}

std::string OddsShardFault(std::int64_t total, std::int64_t index, std::int64_t count,
                           const OddsSlice& slice, std::int64_t done) {
  if (total < 1 || total > kMaxGamesSinceReset) return "the deals of the whole are out of range";
  if (count < 1 || count > kMaxShards || index < 0 || index >= count)
    return "the shard is not I/N with 0 <= I < N <= " + std::to_string(kMaxShards);
  if (!(slice == ShardSlice(total, index, count)))
    return "the slice's first deal and deals are not those of shard " + std::to_string(index) +
           "/" + std::to_string(count);
  if (done < 0 || done > slice.Count) return "more deals done than the slice holds";
  return {};
}

}  // namespace vantrel
