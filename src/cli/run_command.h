#pragma once
// vantrel-sim without a subcommand: runs of games, then the reports, the list and the replays.

namespace vantrel {

// argv[0] is the program's name.
int RunPlainCommand(int argc, const char* const* argv);

}  // namespace vantrel
