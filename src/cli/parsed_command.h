#pragma once
// What reading a command line gives: the options to run with, or what to print and the status
// to exit with (after --help or --version, or on bad input). Every command reads its line
// through ParseOrReport and words its refusals through UsageError.

#include <CLI/CLI.hpp>
#include <cassert>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr int kUsageExitStatus = 2;  // bad input on the command line

// The name of the plain run, vantrel-sim without a subcommand, in MessagePrefix and Fail.
inline constexpr std::string_view kPlainRun{};

// "vantrel-sim: " for the plain run (an empty name), "vantrel-sim odds: " for a subcommand: the
// start of every line the program writes to stderr about a command.
std::string MessagePrefix(std::string_view command);

template <class Parsed>
struct ParsedCommand {
  std::optional<Parsed> Options;  // set when the command should run
  int ExitCode = 0;               // otherwise: 0 after --help or --version, 2 on bad input
  std::string Output;             // text for stdout (help, version)
  std::string Error;              // one line for stderr naming the problem
};

// Marks `parsed` refused with one line naming the problem, and returns it.
template <class Parsed>
ParsedCommand<Parsed>& UsageError(ParsedCommand<Parsed>& parsed, std::string_view command,
                                  const std::string& message) {
  parsed.ExitCode = kUsageExitStatus;
  parsed.Error = MessagePrefix(command) + message;
  return parsed;
}

// Parses argv[1..argc-1] (argv[0] is the program's or the subcommand's name). Help and version
// become the text to print, CLI11's errors the one line of `command`; true when the command
// may go on to check and run.
template <class Parsed>
bool ParseOrReport(CLI::App& app, int argc, const char* const* argv, ParsedCommand<Parsed>& parsed,
                   std::string_view command) {
  assert(argc >= 1);
  try {
    app.parse(argc, argv);
    return true;
  } catch (const CLI::CallForHelp&) {
    parsed.Output = app.help();
  } catch (const CLI::CallForVersion& e) {
    parsed.Output = std::string(e.what()) + "\n";
  } catch (const CLI::ParseError& e) {
    UsageError(parsed, command, e.what());
  }
  return false;
}

// For a command that does not run: prints its text and line, and returns its exit status.
template <class Parsed>
int FinishUnrun(const ParsedCommand<Parsed>& command) {
  std::cout << command.Output;
  if (!command.Error.empty()) std::cerr << command.Error << '\n';
  return command.ExitCode;
}

// Prints the line "vantrel-sim COMMAND: message" on stderr and returns `status`.
int Fail(std::string_view command, const std::string& message, int status = 1);

}  // namespace vantrel
