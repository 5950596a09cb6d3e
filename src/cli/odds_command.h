#pragma once
// `vantrel-sim odds`, from the command line to the exit status.

namespace vantrel {

// argv[0] is "odds".
int RunOddsCommand(int argc, const char* const* argv);

}  // namespace vantrel
