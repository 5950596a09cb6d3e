#pragma once
// `vantrel-sim --list-kernels`: the kernels this machine runs, one a line, for scripts and the
// bash completion. The list of --help is every kernel of the build, the same on every machine;
// which of them run depends on the processor, so only the program can say.

#include <ostream>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kListKernelsFlag = "--list-kernels";

// Whether the command line is `vantrel-sim --list-kernels` alone.
bool AsksForKernelList(int argc, const char* const* argv);

// The name of each kernel this build and this processor run, one a line, in the order of
// --help's list.
void PrintKernelsThisMachineRuns(std::ostream& out);

}  // namespace vantrel
