#pragma once
// The command line of vantrel-sim.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/parsed_command.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

struct SimOptions {
  RunSettings Settings;               // strikes, games and the winners to list
  std::optional<std::uint32_t> Seed;  // none: seeded from the clock
  std::int64_t Runs = 1;
  bool ShowList = false;
  std::vector<std::int32_t> Replays;  // listed games to replay, in the order asked
  std::int32_t Threads = 1;           // threads that play; the results do not depend on it
  bool Json = false;                  // one JSON document on stdout instead of the reports
  bool Quiet = false;                 // no progress line
};

inline constexpr std::int32_t kMaxThreads = 1024;

// Every hardware thread, or 1 when the count is unknown.
std::int32_t DefaultThreadCount();

using ParsedCommandLine = ParsedCommand<SimOptions>;

// A validator for plain decimal digits within [low, high], read as decimal whatever the zeros.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);

ParsedCommandLine ParseSimCommandLine(int argc, const char* const* argv);

// "zero,one,long,all" or "none" to the four check boxes; nothing when a word is unknown.
std::optional<DetailFilters> ParseShowList(const std::string& list);

}  // namespace vantrel
