#pragma once
// The command lines of `vantrel-sim odds`, `merge` and `compare`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/parsed_command.h"
#include "cli/shared_options.h"
#include "simulation/odds/odds_range.h"

namespace vantrel {

struct OddsOptions {
  bool Exhaustive = false;
  DeckKind Deck = DeckKind::Legacy;
  std::int64_t Games = 0;  // sampled: games in all shards together
  PlayOptions Play;        // the seed of a sample, threads and --quiet
  std::int64_t ShardIndex = 0;
  std::int64_t ShardCount = 1;
  // --precision H: games enough for a 95 % Wilson half-width of at most H at AtLimit (0: at
  // every limit), planned from a pilot; Games is then 0 until the pilot has set it.
  std::optional<double> Precision;
  std::int32_t AtLimit = 0;
  bool Json = false;
  bool Csv = false;
  std::string Checkpoint;            // empty: none
  std::vector<std::string> Command;  // the words of the command line (CommandWords)
  // Resume a checkpoint of version 1, which has no digest, on its figures' consistency alone.
  bool AcceptUndigested = false;
};

struct MergeOptions {
  std::vector<std::string> Files;  // "@LIST" stands for the names in LIST
  std::vector<std::string> Lists;  // --from: files of names, one a line; "-" is stdin
  bool Partial = false;            // with slices missing, print the part marked as one
  bool Json = false;
  bool Csv = false;
  std::vector<std::string> Command;
};

struct CompareOptions {
  std::string First;   // A and B
  std::string Second;  // empty: A's first pass against a fair deck
  bool Json = false;
  bool Csv = false;
  std::vector<std::string> Command;
};

// argv[0] is the subcommand's name.
ParsedCommand<OddsOptions> ParseOddsCommandLine(int argc, const char* const* argv);
ParsedCommand<MergeOptions> ParseMergeCommandLine(int argc, const char* const* argv);
ParsedCommand<CompareOptions> ParseCompareCommandLine(int argc, const char* const* argv);

// "I/N" with 0 <= I < N <= kMaxShards, plain decimal digits.
bool ParseShard(const std::string& text, std::int64_t& index, std::int64_t& count);

}  // namespace vantrel
