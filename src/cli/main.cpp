// vantrel-sim: the simulation without a window, for scripts and servers.

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/interrupt.h"
#include "cli/json_report.h"
#include "cli/locale_separators.h"
#include "cli/odds_command.h"
#include "cli/progress_line.h"
#include "cli/repeated_deals.h"
#include "cli/sim_options.h"
#include "cli/stdout_close.h"
#include "replay/replay.h"
#include "reports/statistics_reports.h"
#include "simulation/run/run_simulation.h"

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

// Everything but the end of stdout; returns the exit status.
static int RunCommand(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "odds") return RunOddsCommand(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "merge") return RunMergeCommand(argc, argv);
  const ParsedCommandLine parsed = ParseSimCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  const SimOptions& options = *parsed.Options;

  RandomSource source;
  if (options.Seed) {
    source.Seed = *options.Seed;
  } else {
    SeedFromClock(source);
    std::cerr << "seed: " << source.Seed << '\n';
  }
  const std::uint32_t firstSeed = source.Seed;

  ProgressLine progress;
  if (!options.Quiet && isatty(STDERR_FILENO)) progress.Out = stderr;
  progress.Started = ProgressClock::now();
  progress.Runs = options.Runs;

  RunControl control;
  control.Threads = options.Threads;
  control.StopRequested = &CatchInterrupt();
  ProgressClock::time_point runStarted;
  control.OnProgress = [&](std::int64_t done, std::int64_t total) {
    const ProgressClock::time_point now = ProgressClock::now();
    UpdateProgress(progress, done, total, std::chrono::duration<double>(now - runStarted).count(),
                   now);
  };

  SimStats stats;
  SavedDeals saved;
  std::vector<std::string> listLines;
  RunObserver observer;
  observer.List = CollectInto(listLines);
  RunTotals totals;
  for (std::int64_t run = 0; run < options.Runs; ++run) {
    progress.Run = run + 1;
    runStarted = ProgressClock::now();
    totals = RunSimulation(options.Settings, stats, saved, source, observer, control);
    if (totals.Stopped) {  // not the flag: a Ctrl-C after the last game leaves the run whole
      ClearProgress(progress);
      std::cerr << "vantrel-sim: interrupted; no report\n";
      return InterruptedExitStatus();
    }
  }
  ClearProgress(progress);
  if (const std::optional<std::string> warning =
          RepeatedDealsWarning(options.Settings.Deck, stats.TotalPlayed))
    std::cerr << *warning << '\n';

  for (const std::int32_t k : options.Replays) {
    if (stats.WinsThisRun <= 0 || k > saved.SavedCount) {
      std::cerr << "vantrel-sim: --replay " << k << ": the list holds " << saved.SavedCount
                << (saved.SavedCount == 1 ? " game" : " games") << '\n';
      return 2;
    }
  }
  std::vector<ListedReplay> replays;
  for (const std::int32_t k : options.Replays) {
    ListedReplay replay{k, {}};
    if (ReplayDeal(k, stats, saved, CollectInto(replay.Lines)) == ReplayOutcome::NotAWin) {
      std::cerr << "vantrel-sim: " << kReplayNotAWinMessage << '\n';
      return 1;
    }
    replays.push_back(std::move(replay));
  }

  if (options.Json) {
    std::cout << BuildJsonReport(options, firstSeed, stats, totals, saved, replays);
    return 0;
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
  for (const ListedReplay& replay : replays) {
    std::cout << '\n';
    PrintBlock(replay.Lines);
  }
  return 0;
}

int main(int argc, char** argv) {
  vantrel::ThrowAtFirstWriteError();
  int status = 1;
  std::optional<std::string> error;
  try {
    status = RunCommand(argc, argv);
    error = vantrel::CloseStdout();
  } catch (const std::exception&) {
    // GCC 12's library throws an ios_base::failure of its old ABI, which a handler for
    // std::ios_base::failure does not catch: tell a failed write by the stream's state.
    if (!std::cout.bad()) throw;
    error = vantrel::WriteErrorText(errno);  // nothing since the write has touched errno
  }
  std::cout.exceptions(std::ios::goodbit);  // std::cerr flushes std::cout before each line
  if (!error) return status;
  std::cerr << "vantrel-sim: write error" << (error->empty() ? "" : ": ") << *error << '\n';
  return status == 0 ? 1 : status;
}
