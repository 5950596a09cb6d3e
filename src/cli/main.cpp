// vantrel-sim: the simulation without a window, for scripts and servers.

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>

#include "cli/command_table.h"
#include "cli/kernel_list.h"
#include "cli/parsed_command.h"
#include "cli/run_command.h"
#include "cli/stdout_close.h"

namespace {

// The subcommand argv[1] names, the list of kernels, or the plain run; returns the exit status.
int Dispatch(int argc, char** argv) {
  if (vantrel::AsksForKernelList(argc, argv)) {
    vantrel::PrintKernelsThisMachineRuns(std::cout);
    return 0;
  }
  if (const vantrel::Command* subcommand = vantrel::FindSubcommand(argc, argv))
    return subcommand->Run(argc - 1, argv + 1);
  return vantrel::RunPlainCommand(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  vantrel::ThrowAtFirstWriteError();
  int status = 1;
  std::optional<std::string> error;
  try {
    status = Dispatch(argc, argv);
    error = vantrel::CloseStdout();
  } catch (const std::exception&) {
    // GCC 12's library throws an ios_base::failure of its old ABI, which a handler for
    // std::ios_base::failure does not catch: tell a failed write by the stream's state.
    if (!std::cout.bad()) throw;
    error = vantrel::WriteErrorText(errno);  // nothing since the write has touched errno
  }
  std::cout.exceptions(std::ios::goodbit);  // std::cerr flushes std::cout before each line
  if (!error) return status;
  std::cerr << vantrel::MessagePrefix(vantrel::kPlainRun) << "write error"
            << (error->empty() ? "" : ": ") << *error << '\n';
  return status == 0 ? 1 : status;
}
