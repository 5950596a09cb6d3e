// vantrel-sim: the simulation without a window, for scripts and servers.

#include <iostream>
#include <string>
#include <vector>

#include "cli/locale_separators.h"
#include "cli/sim_options.h"
#include "replay/replay.h"
#include "reports/statistics_reports.h"
#include "simulation/run_simulation.h"

namespace {

using namespace vantrel;

ListSink CollectInto(std::vector<std::string>& lines) {
  ListSink sink;
  sink.ListCleared = [&lines] { lines.clear(); };
  sink.ListLineAdded = [&lines](std::string_view line) { lines.emplace_back(line); };
  return sink;
}

void PrintBlock(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseSimCommandLine(argc, argv);
  if (!parsed.Options) {
    std::cout << parsed.Output;
    if (!parsed.Error.empty()) std::cerr << parsed.Error << '\n';
    return parsed.ExitCode;
  }
  const SimOptions& options = *parsed.Options;

  RandomSource source;
  if (options.Seed) {
    source.Seed = *options.Seed;
  } else {
    SeedFromClock(source);
    std::cerr << "seed: " << source.Seed << '\n';
  }

  SimStats stats;
  SavedDeals saved;
  std::vector<std::string> listLines;
  RunObserver observer;
  observer.List = CollectInto(listLines);
  RunTotals totals;
  for (std::int64_t run = 0; run < options.Runs; ++run)
    totals = RunSimulation(options.Settings, stats, saved, source, observer);

  for (const std::int32_t k : options.Replays) {
    if (stats.WinsThisRun <= 0 || k > saved.SavedCount) {
      std::cerr << "vantrel-sim: --replay " << k << ": the list holds "
                << saved.SavedCount << (saved.SavedCount == 1 ? " game" : " games") << '\n';
      return 2;
    }
  }

  const NumberSeparators separators = SeparatorsFromEnvironment();
  PrintBlock(BuildRunReport(stats, totals, separators));
  std::cout << '\n';
  PrintBlock(BuildSinceResetReport(stats, separators));
  std::cout << '\n';
  PrintBlock(BuildDistributionReport(stats, separators));
  if (options.ShowList) {
    std::cout << '\n';
    PrintBlock(listLines);
  }
  for (const std::int32_t k : options.Replays) {
    std::vector<std::string> trace;
    if (ReplayDeal(k, stats, saved, CollectInto(trace)) == ReplayOutcome::NotAWin) {
      std::cerr << "vantrel-sim: " << kReplayNotAWinMessage << '\n';
      return 1;
    }
    std::cout << '\n';
    PrintBlock(trace);
  }
  return 0;
}
