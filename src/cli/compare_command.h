#pragma once
// `vantrel-sim compare A.json B.json`: whether two odds documents differ, from the command line
// to the exit status.

namespace vantrel {

// argv[0] is "compare".
int RunCompareCommand(int argc, const char* const* argv);

}  // namespace vantrel
