#include "cli/odds_document.h"

#include <nlohmann/json.hpp>

#include "reports/win_chance.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;

Json StrikesIfWon(std::int64_t wins, std::int64_t strikes) {
  return wins > 0 ? Json(strikes) : Json(nullptr);
}

Json LimitJson(std::int32_t limit, const GameTally& t, bool exact) {
  Json buckets = Json::array();
  if (t.Wins > 0)
    for (std::int64_t strikes = 0; strikes <= t.MaxStrikes; ++strikes)
      buckets.push_back(Json{{"strikes", strikes}, {"wins", t.Distribution[strikes]}});
  const std::int64_t games = t.Wins + t.Losses;
  Json chance{{"games", games}, {"wins", t.Wins}};
  if (games > 0) {
    const WinChance estimate = EstimateWinChance(t.Wins, games);
    chance["estimate"] = estimate.Estimate;
    if (!exact) {
      chance["wilson_95_low"] = estimate.Low;
      chance["wilson_95_high"] = estimate.High;
    }
  } else {
    chance["estimate"] = nullptr;
  }
  return Json{{"strikes", limit},
              {"games_played", games},
              {"games_won", t.Wins},
              {"games_lost", t.Losses},
              {"losses_under_10_cards_left", t.Moral},
              {"win_cycles", t.WinCycles},
              {"loss_cycles", t.LossCycles},
              {"win_strikes", t.StrikeSum},
              {"min_strikes_to_win", StrikesIfWon(t.Wins, t.MinStrikes)},
              {"max_strikes_to_win", StrikesIfWon(t.Wins, t.MaxStrikes)},
              {"distribution", buckets},
              {"win_chance", chance}};
}

Json LimitsJson(const OddsTally& tally, bool exact) {
  Json limits = Json::array();
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit)
    limits.push_back(LimitJson(limit, tally.Limits[limit - 1], exact));
  return limits;
}

// A count that must lie in [low, high].
std::int64_t Count(const Json& object, const char* key, std::int64_t low, std::int64_t high) {
  const Json& value = object.at(key);
  if (!value.is_number_integer()) throw std::runtime_error(std::string(key) + " is not a count");
  const auto count = value.get<std::int64_t>();
  if (count < low || count > high) throw std::runtime_error(std::string(key) + " is out of range");
  return count;
}

// Reads the figures of every limit and checks that they hold together: games = wins + losses =
// the slice's deals, the distribution sums to the wins and lies within the strike extremes.
OddsTally LimitsFromJson(const Json& limits, std::int64_t deals) {
  if (!limits.is_array() || limits.size() != kMaxStrikeLimit)
    throw std::runtime_error("limits is not a list of 13");
  OddsTally tally;
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const Json& l = limits[limit - 1];
    if (Count(l, "strikes", limit, limit) != limit) throw std::runtime_error("limits out of order");
    GameTally& t = tally.Limits[limit - 1];
    constexpr std::int64_t kBig = std::int64_t{1} << 62;
    t.Wins = Count(l, "games_won", 0, deals);
    t.Losses = Count(l, "games_lost", 0, deals);
    if (Count(l, "games_played", 0, deals) != deals || t.Wins + t.Losses != deals)
      throw std::runtime_error("games do not add up to the slice");
    t.Moral = Count(l, "losses_under_10_cards_left", 0, t.Losses);
    t.WinCycles = Count(l, "win_cycles", 0, kBig);
    t.LossCycles = Count(l, "loss_cycles", 0, kBig);
    t.StrikeSum = Count(l, "win_strikes", 0, kBig);
    if (t.Wins > 0) {
      t.MinStrikes = Count(l, "min_strikes_to_win", 0, kMaxWinStrikes);
      t.MaxStrikes = Count(l, "max_strikes_to_win", t.MinStrikes, kMaxWinStrikes);
    } else if (!l.at("min_strikes_to_win").is_null() || !l.at("max_strikes_to_win").is_null()) {
      throw std::runtime_error("strike extremes without a win");
    }
    const Json& buckets = l.at("distribution");
    if (!buckets.is_array()) throw std::runtime_error("distribution is not a list");
    std::int64_t sum = 0;
    std::int64_t strikes = 0;
    for (const Json& bucket : buckets) {
      if (Count(bucket, "strikes", strikes, strikes) != strikes || strikes > t.MaxStrikes)
        throw std::runtime_error("distribution out of order");
      t.Distribution[strikes] = Count(bucket, "wins", 0, t.Wins);
      sum += t.Distribution[strikes];
      ++strikes;
    }
    if (sum != t.Wins) throw std::runtime_error("distribution does not add up to the wins");
  }
  return tally;
}

}  // namespace

std::string OddsDocumentJson(const OddsDocument& d, bool checkpoint) {
  Json document;
  if (checkpoint) document[kCheckpointKey] = 1;
  const bool exhaustive = d.Deals.Exhaustive;
  document["deck"] = std::string(DeckKindName(d.Deals.Deck));
  document["exhaustive"] = exhaustive;
  document["seed"] = exhaustive ? Json(nullptr) : Json(d.Deals.Seed);
  document["shard"] = Json{{"index", d.ShardIndex},
                           {"count", d.ShardCount},
                           {"first", d.Slice.First},
                           {exhaustive ? "states" : "games", d.Slice.Count},
                           {"total", d.Total}};
  if (checkpoint) document["done"] = d.Done;
  document["limits"] = LimitsJson(d.Tally, exhaustive);
  return document.dump() + "\n";
}

ReadOddsDocument ParseOddsDocument(const std::string& text, bool checkpoint) {
  ReadOddsDocument read;
  try {
    const Json json = Json::parse(text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    if (checkpoint != json.contains(kCheckpointKey))
      throw std::runtime_error(checkpoint ? "not a checkpoint" : "a checkpoint, not a result");
    if (checkpoint && json.at(kCheckpointKey) != 1)
      throw std::runtime_error("a checkpoint of another version");
    OddsDocument d;
    const std::string deck = json.at("deck").get<std::string>();
    if (deck != "legacy" && deck != "uniform") throw std::runtime_error("unknown deck");
    d.Deals.Deck = deck == "uniform" ? DeckKind::Uniform : DeckKind::Legacy;
    d.Deals.Exhaustive = json.at("exhaustive").get<bool>();
    if (d.Deals.Exhaustive && (d.Deals.Deck != DeckKind::Legacy || !json.at("seed").is_null()))
      throw std::runtime_error("an exhaustive document has legacy decks and no seed");
    if (!d.Deals.Exhaustive)
      d.Deals.Seed = static_cast<std::uint32_t>(Count(json, "seed", 0, 4294967295));
    const Json& shard = json.at("shard");
    d.Total = d.Deals.Exhaustive ? Count(shard, "total", kLegacyStates, kLegacyStates)
                                 : Count(shard, "total", 1, std::int64_t{1} << 50);
    d.ShardCount = Count(shard, "count", 1, kMaxShards);
    d.ShardIndex = Count(shard, "index", 0, d.ShardCount - 1);
    d.Slice.First = Count(shard, "first", 0, d.Total);
    d.Slice.Count =
        Count(shard, d.Deals.Exhaustive ? "states" : "games", 0, d.Total - d.Slice.First);
    d.Done = checkpoint ? Count(json, "done", 0, d.Slice.Count) : d.Slice.Count;
    d.Tally = LimitsFromJson(json.at("limits"), d.Done);
    read.Document = d;
  } catch (const std::exception& e) {
    read.Error = e.what();
  }
  return read;
}

}  // namespace vantrel
