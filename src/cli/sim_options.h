#pragma once
// The command line of vantrel-sim's plain run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/parsed_command.h"
#include "cli/shared_options.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

struct SimOptions {
  RunSettings Settings;  // strikes, games, the deck and the winners to list
  PlayOptions Play;      // the seed, threads (the results do not depend on them) and --quiet
  std::int64_t Runs = 1;
  bool ShowList = false;
  std::vector<std::int32_t> Replays;  // listed games to replay, in the order asked
  bool Json = false;                  // one JSON document on stdout instead of the reports
  std::vector<std::string> Command;   // the words of the command line (CommandWords)
};

using ParsedCommandLine = ParsedCommand<SimOptions>;

// argv[0] is the program's name.
ParsedCommandLine ParseSimCommandLine(int argc, const char* const* argv);

// "zero,one,long,all" or "none" to the four check boxes; nothing when a word is unknown.
std::optional<DetailFilters> ParseShowList(const std::string& list);

}  // namespace vantrel
