#include "cli/odds_document.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "cli/document_digest.h"
#include "cli/document_origin.h"
#include "cli/figures_json.h"
#include "cli/parsed_command.h"
#include "reports/win_chance.h"
#include "simulation/kernel/kernel.h"
#include "simulation/odds/odds_check.h"
#include "simulation/rules/game_tally.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;  // written in this order
// Read by key, whatever the order; parsed once, for both the figures and the digest.
using ReadJson = nlohmann::json;

Json LimitJson(std::int32_t limit, const GameTally& t, bool exact) {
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
  Json limitJson{{"strikes", limit}};
  AppendFigures(games, t, limitJson);
  AppendBuckets(t, FigureKind::StrikeBuckets, limitJson);
  limitJson["win_chance"] = chance;
  return limitJson;
}

Json LimitsJson(const OddsTally& tally, bool exact) {
  Json limits = Json::array();
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit)
    limits.push_back(LimitJson(limit, tally.Limits[limit - 1], exact));
  return limits;
}

// Reads the figures of every limit as written; whether they hold together is OddsTallyFault's
// to say. Only the figures that the tally does not keep are checked here: the games played and
// the counts of the win chance.
OddsTally LimitsFromJson(const ReadJson& limits, std::int64_t deals) {
  if (!limits.is_array() || limits.size() != kMaxStrikeLimit)
    throw std::runtime_error("limits is not a list of 13");
  OddsTally tally;
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    const ReadJson& l = limits[limit - 1];
    if (CountAt(l, "strikes", limit, limit) != limit)
      throw std::runtime_error("limits out of order");
    GameTally& t = tally.Limits[limit - 1];
    if (CountAt(l, "games_played", 0, kMostFigureCount) != deals)
      throw std::runtime_error("games do not add up to the slice");
    ReadFigures(l, t);
    ReadBuckets(l, FigureKind::StrikeBuckets, t);
    const ReadJson& chance = l.at("win_chance");
    if (CountAt(chance, "games", 0, kMostFigureCount) != deals ||
        CountAt(chance, "wins", 0, kMostFigureCount) != t.Wins)
      throw std::runtime_error("the win chance is not of these games and wins");
  }
  return tally;
}

// The figures of the deals, the same under every limit, are written once beside the limits.
void AppendDealFigures(const OddsTally& tally, Json& into) {
  if (tally.DealFiguresKnown) AppendBuckets(tally.Limits[0], FigureKind::DealBuckets, into);
}

// A document written before them has none: they are then unknown, not zero.
void ReadDealFigures(const ReadJson& from, OddsTally& tally) {
  bool known = true;
  GameTally deals;
  ForEachFigure([&](const TallyFigure& figure, auto) {
    if (figure.Kind == FigureKind::DealBuckets)
      known = known && from.contains(std::string(figure.Key));
  });
  tally.DealFiguresKnown = known;
  if (!known) return;
  ReadBuckets(from, FigureKind::DealBuckets, deals);
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (figure.Kind != FigureKind::DealBuckets) return;
    for (GameTally& t : tally.Limits) t.*member = deals.*member;
  });
}

// A key twice in one object would let two readers see two documents in one text: refused.
bool RefuseRepeatedKeys(std::vector<std::set<std::string>>& objects, int depth,
                        nlohmann::json::parse_event_t event, ReadJson& parsed) {
  using Event = nlohmann::json::parse_event_t;
  if (event == Event::object_start) {
    objects.resize(static_cast<std::size_t>(depth) + 1);
    objects[static_cast<std::size_t>(depth)].clear();
  } else if (event == Event::key) {
    if (!objects.at(static_cast<std::size_t>(depth) - 1).insert(parsed.get<std::string>()).second)
      throw std::runtime_error("the key " + parsed.get<std::string>() + " twice in one object");
  }
  return true;
}

}  // namespace

std::string OddsDocumentJson(const OddsDocument& d, bool checkpoint) {
  Json document;
  if (checkpoint) document[kCheckpointKey] = kCheckpointVersion;
  AppendOrigin(d.Command, document);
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
  AppendDealFigures(d.Tally, document);
  if (!d.Kernels.empty()) document["kernel"] = d.Kernels;
  return document.dump() + "\n";
}

std::string OddsResultJson(const OddsDocument& document) {
  std::string text = OddsDocumentJson(document);
  const std::string digest = ValuesDigest(nlohmann::json::parse(text));
  text.resize(text.size() - 2);  // the closing "}\n"
  return text + ",\"" + kValuesDigestKey + "\":\"" + digest + "\"}\n";
}

std::string OddsDocumentFault(const OddsDocument& d) {
  std::string fault = OddsShardFault(d.Total, d.ShardIndex, d.ShardCount, d.Slice, d.Done);
  if (fault.empty()) fault = OddsTallyFault(d.Tally, d.Done);
  return fault;
}

namespace {

std::vector<std::string> KernelsIn(const std::string& kernels) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < kernels.size();) {
    const std::size_t end = std::min(kernels.find(',', start), kernels.size());
    names.push_back(kernels.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace

void NoteUndigested(const char* command, const std::string& file) {
  std::cerr << MessagePrefix(command) << file
            << ": no digest of its values; its figures were checked but not its integrity\n";
}

std::string JoinKernels(const std::string& kernels, const std::string& more) {
  std::vector<std::string> names = KernelsIn(kernels);
  for (const std::string& name : KernelsIn(more))
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

ReadOddsDocument ParseOddsDocument(const std::string& text, bool checkpoint) {
  ReadOddsDocument read;
  try {
    std::vector<std::set<std::string>> objects;
    const ReadJson json = ReadJson::parse(
        text, [&objects](int depth, nlohmann::json::parse_event_t event, ReadJson& parsed) {
          return RefuseRepeatedKeys(objects, depth, event, parsed);
        });
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    if (checkpoint != json.contains(kCheckpointKey))
      throw std::runtime_error(checkpoint ? "not a checkpoint" : "a checkpoint, not a result");
    if (checkpoint && json.at(kCheckpointKey) != kCheckpointVersion)
      throw std::runtime_error("a checkpoint of another version");
    if (!checkpoint && json.contains(kValuesDigestKey)) {
      const ReadJson& stated = json.at(kValuesDigestKey);
      if (!stated.is_string() || stated.get<std::string>() != ValuesDigest(json))
        throw std::runtime_error("damaged: its digest does not match its values");
    }
    read.Undigested = !checkpoint && !json.contains(kValuesDigestKey);
    OddsDocument d;
    d.Command = ReadOrigin(json);
    const std::string deck = json.at("deck").get<std::string>();
    if (deck != "legacy" && deck != "uniform") throw std::runtime_error("unknown deck");
    d.Deals.Deck = deck == "uniform" ? DeckKind::Uniform : DeckKind::Legacy;
    d.Deals.Exhaustive = json.at("exhaustive").get<bool>();
    if (d.Deals.Exhaustive && (d.Deals.Deck != DeckKind::Legacy || !json.at("seed").is_null()))
      throw std::runtime_error("an exhaustive document has legacy decks and no seed");
    if (!d.Deals.Exhaustive)
      d.Deals.Seed = static_cast<std::uint32_t>(CountAt(json, "seed", 0, 4294967295));
    const ReadJson& shard = json.at("shard");
    d.Total = d.Deals.Exhaustive ? CountAt(shard, "total", kLegacyStates, kLegacyStates)
                                 : CountAt(shard, "total", 1, kMaxGamesSinceReset);
    d.ShardCount = CountAt(shard, "count", 1, kMaxShards);
    d.ShardIndex = CountAt(shard, "index", 0, d.ShardCount - 1);
    d.Slice.First = CountAt(shard, "first", 0, d.Total);
    d.Slice.Count =
        CountAt(shard, d.Deals.Exhaustive ? "states" : "games", 0, d.Total - d.Slice.First);
    d.Done = checkpoint ? CountAt(json, "done", 0, d.Slice.Count) : d.Slice.Count;
    d.Tally = LimitsFromJson(json.at("limits"), d.Done);
    ReadDealFigures(json, d.Tally);
    if (json.contains("kernel")) {
      d.Kernels = json.at("kernel").get<std::string>();
      const std::vector<std::string> names = KernelsIn(d.Kernels);
      if (names.empty() || JoinKernels("", d.Kernels) != d.Kernels ||
          !std::all_of(names.begin(), names.end(),
                       [](const std::string& name) { return KernelIsaNamed(name).has_value(); }))
        throw std::runtime_error("not a list of kernels");
    }
    read.Error = OddsDocumentFault(d);
    if (read.Error.empty()) read.Document = d;
  } catch (const std::exception& e) {
    read.Error = e.what();
  }
  if (!read.Document) read.Undigested = false;
  return read;
}

}  // namespace vantrel
