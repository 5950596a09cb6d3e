/*
 * Keeps the subcommands in one constant table that both the lookup and the help text walk, so an
 * entry added there can be run and is listed without further code.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "cli/compare_command.h"
#include "cli/merge_command.h"
#include "cli/odds_command.h"

namespace vantrel {

namespace {

constexpr Command kSubcommands[] = {
    {"odds",
     "The odds of a win under every limit at once, exactly over every legacy deal or from a "
     "sample, one shard at a time if need be (odds --help)",
     RunOddsCommand},
    {"merge", "Adds the JSON documents of shards into the whole table (merge --help)",
     RunMergeCommand},
    {"compare", "Whether two odds documents differ, limit by limit (compare --help)",
     RunCompareCommand},
};

}  // namespace

std::span<const Command> Subcommands() { return kSubcommands; }

// The match is exact. A missing or unknown word gives null; the caller then has to pass Run the
// arguments from argv[1] on.
const Command* FindSubcommand(int argc, const char* const* argv) {
  if (argc < 2) return nullptr;
  for (const Command& command : kSubcommands)
    if (command.Name == argv[1]) return &command;
  return nullptr;
}

std::string SubcommandsHelp(std::size_t column) {
  std::string text = "Subcommands:";
  for (const Command& command : kSubcommands) {
    std::string line = "  " + std::string(command.Name);
    // At column 20, "  odds" is padded from 6 to 20; a name too long for the column still gets one
    // space.
    line.resize(std::max(column, line.size() + 1), ' ');
    text += "\n" + line + std::string(command.Summary);
  }
  return text;
}

}  // namespace vantrel
