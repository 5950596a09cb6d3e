#pragma once
// `vantrel-sim merge`, from the command line to the exit status.

namespace vantrel {

// argv[0] is "merge".
int RunMergeCommand(int argc, const char* const* argv);

}  // namespace vantrel
