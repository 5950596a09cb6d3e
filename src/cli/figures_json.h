#pragma once
// The figures of a set of games as JSON keys, written and read through the one list of figures
// (ForEachFigure), so that a run's document and each limit of an odds document name, order and
// read them alike.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "simulation/rules/game_tally.h"

namespace vantrel {

// The most a count read from a document may be: past 2^62 nothing is a figure of play, and no
// sum of two read figures can overflow.
inline constexpr std::int64_t kMostFigureCount = std::int64_t{1} << 62;

// games_played, then every figure of one count in the list's order (the strike extremes null
// without a win), appended to `into`.
void AppendFigures(std::int64_t played, const GameTally& tally, nlohmann::ordered_json& into);

// Every figure of buckets of `kind`, appended to `into`: the strike distribution as
// {"strikes", "wins"} from 0 strikes to the most (empty without a win), the deals' buckets as a
// plain list of counts, one for every bucket.
void AppendBuckets(const GameTally& tally, FigureKind kind, nlohmann::ordered_json& into);

// Read back what AppendFigures and AppendBuckets wrote into `tally`, which starts empty; only
// the shape of each key is checked here (counts in range, buckets in order), whether the
// figures hold together is the document check's to say. Throw std::runtime_error naming the
// key at fault. ReadBuckets reads the strike buckets up to the most strikes that ReadFigures
// read.
void ReadFigures(const nlohmann::json& from, GameTally& tally);
void ReadBuckets(const nlohmann::json& from, FigureKind kind, GameTally& tally);

// A count of `object` that must lie in [low, high]; throws std::runtime_error otherwise.
std::int64_t CountAt(const nlohmann::json& object, const char* key, std::int64_t low,
                     std::int64_t high);

}  // namespace vantrel
