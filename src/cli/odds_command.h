#pragma once
// `vantrel-sim odds` and `vantrel-sim merge`, from the command line to the exit status.

namespace vantrel {

// argv[1] is "odds" or "merge".
int RunOddsCommand(int argc, const char* const* argv);
int RunMergeCommand(int argc, const char* const* argv);

}  // namespace vantrel
