#pragma once
// What reading a command line gives: the options to run with, or what to print and the status
// to exit with (after --help or --version, or on bad input).

#include <iostream>
#include <optional>
#include <string>

namespace vantrel {

template <class Parsed>
struct ParsedCommand {
  std::optional<Parsed> Options;  // set when the command should run
  int ExitCode = 0;               // otherwise: 0 after --help or --version, 2 on bad input
  std::string Output;             // text for stdout (help, version)
  std::string Error;              // one line for stderr naming the problem
};

// For a command that does not run: prints its text and line, and returns its exit status.
template <class Parsed>
int FinishUnrun(const ParsedCommand<Parsed>& command) {
  std::cout << command.Output;
  if (!command.Error.empty()) std::cerr << command.Error << '\n';
  return command.ExitCode;
}

}  // namespace vantrel
