#pragma once
// What `odds` and `merge` both print: the result, and a document's settings in their messages.

#include <string>

#include "cli/odds_document.h"

namespace vantrel {

enum class OddsFormat { Table, Json, Csv };

// The result on stdout: the table in the environment's separators, one JSON document, or CSV. A
// failed write throws (see ThrowAtFirstWriteError), so no cut result ends as a success.
void PrintOddsDocument(const OddsDocument& document, OddsFormat format);

// The options that make `document`'s run: "--exhaustive --shard 0/1", "--deck uniform --games N
// --seed S --shard I/N".
std::string OddsSettingsText(const OddsDocument& document);

}  // namespace vantrel
