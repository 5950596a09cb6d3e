#pragma once
// The subcommands of vantrel-sim, in one table: main dispatches by it and the plain run's --help
// lists it (and so do the man page and the bash completion, which read --help). A new
// subcommand is its own file and one line of the table.

#include <span>
#include <string>
#include <string_view>

namespace vantrel {

struct Command {
  std::string_view Name;     // the word after vantrel-sim
  std::string_view Summary;  // its line under "Subcommands:" in --help
  // The whole command, from its command line to its exit status; argv[0] is its name.
  int (*Run)(int argc, const char* const* argv);
};

std::span<const Command> Subcommands();

// The subcommand named by argv[1]; nothing for the plain run.
const Command* FindSubcommand(int argc, const char* const* argv);

// "Subcommands:" and a line for each, the summaries starting at `column` as the options' do.
std::string SubcommandsHelp(std::size_t column);

}  // namespace vantrel
