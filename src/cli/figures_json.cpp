/*
 * Converts a tally of games to JSON and back by walking the figure list, where each step supplies
 * a figure's key and kind and the tally member that holds it. Single counts and bucket lists go
 * through separate functions, each skipping the figures of the other sort. When reading,
 * ReadFigures must run before ReadBuckets, because the expected length of the strike list comes
 * from the wins and most strikes already in the tally. Faults in a value are thrown with the key's
 * name.
 */
#include "cli/figures_json.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;  // written in this order
using ReadJson = nlohmann::json;      // read by key, whatever the order

// Only these two figures may be null in a document, and when read they are held to kMaxWinStrikes
// instead of kMostFigureCount.
bool IsStrikeExtreme(FigureKind kind) {
  return kind == FigureKind::FewestStrikes || kind == FigureKind::MostStrikes;
}

// Strike extremes mean nothing without a win: null then.
Json OneCountJson(const TallyFigure& figure, std::int64_t count, const GameTally& tally) {
  if (IsStrikeExtreme(figure.Kind) && tally.Wins == 0) return Json(nullptr);
  return Json(count);
}

}  // namespace

std::int64_t CountAt(const ReadJson& object, const char* key, std::int64_t low, std::int64_t high) {
  const ReadJson& value = object.at(key);
  if (!value.is_number_integer()) throw std::runtime_error(std::string(key) + " is not a count");
  // An unsigned value of 2^63 or more turns negative here, and the range check then refuses it, as
  // the callers in these functions pass a low of 0 or more.
  const auto count = value.get<std::int64_t>();
  if (count < low || count > high) throw std::runtime_error(std::string(key) + " is out of range");
  return count;
}

void AppendFigures(std::int64_t played, const GameTally& tally, Json& into) {
  into["games_played"] = played;
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (IsOneCount(figure.Kind))
      into[figure.Key] = OneCountJson(figure, FigureValues(tally.*member)[0], tally);
  });
}

void AppendBuckets(const GameTally& tally, FigureKind kind, Json& into) {
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (figure.Kind != kind) return;
    const auto values = FigureValues(tally.*member);
    if (kind == FigureKind::DealBuckets) {
      into[figure.Key] = Json(std::vector<std::int64_t>(values.begin(), values.end()));
      return;
    }
    Json buckets = Json::array();
    // Strike counts nobody won with are written too: a most of 3 gives four entries, 0 to 3. The
    // second bound keeps the index inside the bucket array.
    if (tally.Wins > 0)
      for (std::int64_t strikes = 0; strikes <= tally.MaxStrikes && strikes < std::ssize(values);
           ++strikes)
        buckets.push_back(Json{{"strikes", strikes}, {"wins", values[strikes]}});
    into[figure.Key] = buckets;
  });
}

void ReadFigures(const ReadJson& from, GameTally& tally) {
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (!IsOneCount(figure.Kind)) return;
    const std::string key(figure.Key);
    // A null extreme keeps the value of no win; the wins come first in the list.
    if (IsStrikeExtreme(figure.Kind) && from.at(key).is_null()) {
      // Zero wins and a null extreme belong together; a null beside wins would leave the extreme
      // at its starting value and pass for a real figure.
      if (tally.Wins > 0) throw std::runtime_error(key + " is null beside a win");
      return;
    }
    FigureValues(tally.*member)[0] = CountAt(
        from, key.c_str(), 0, IsStrikeExtreme(figure.Kind) ? kMaxWinStrikes : kMostFigureCount);
  });
}

void ReadBuckets(const ReadJson& from, FigureKind kind, GameTally& tally) {
  ForEachFigure([&](const TallyFigure& figure, auto member) {
    if (figure.Kind != kind) return;
    const std::string key(figure.Key);
    // A view of the tally's own buckets, so assigning to its elements below fills the tally.
    const auto values = FigureValues(tally.*member);
    const ReadJson& buckets = from.at(key);
    if (kind == FigureKind::DealBuckets) {
      // A count for every bucket, in bucket order.
      if (!buckets.is_array() || buckets.size() != values.size())
        throw std::runtime_error(key + " is not a list of " + std::to_string(values.size()) +
                                 " counts");
      for (std::size_t i = 0; i < values.size(); ++i) {
        // Plain list elements have no key for CountAt to look up, so the same type and range
        // checks are made here.
        const ReadJson& count = buckets[i];
        if (!count.is_number_integer() || count.get<std::int64_t>() < 0 ||
            count.get<std::int64_t>() > kMostFigureCount)
          throw std::runtime_error(key + " holds a value that is not a count");
        values[i] = count.get<std::int64_t>();
      }
      return;
    }
    // Buckets 0 to the most strikes, each in its place; none without a win.
    if (!buckets.is_array() ||
        buckets.size() != static_cast<std::size_t>(tally.Wins > 0 ? tally.MaxStrikes + 1 : 0))
      throw std::runtime_error(key + " is not a list of every strike count up to the most");
    for (std::size_t strikes = 0; strikes < buckets.size(); ++strikes) {
      const auto at = static_cast<std::int64_t>(strikes);
      // Low and high are both the place in the list, so the third entry must say strikes 2; a
      // skipped or repeated strike count throws.
      if (CountAt(buckets[strikes], "strikes", at, at) != at)
        throw std::runtime_error(key + " out of order");
      values[strikes] = CountAt(buckets[strikes], "wins", 0, kMostFigureCount);
    }
  });
}

}  // namespace vantrel
