#include "cli/run_command.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/interrupt.h"
#include "cli/json_report.h"
#include "cli/locale_separators.h"
#include "cli/play_setup.h"
#include "cli/progress_line.h"
#include "cli/repeated_deals.h"
#include "cli/sim_options.h"
#include "replay/replay.h"
#include "reports/statistics_reports.h"
#include "simulation/list/winning_deals.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

namespace {

// What the runs leave for the reports.
struct PlayedRuns {
  std::uint32_t FirstSeed = 0;
  SimStats Stats;
  SavedDeals Saved;
  RunTotals Totals;  // of the last run
  std::vector<std::string> ListLines;
};

// The sink keeps a reference to `lines`, so the vector must outlive every call made through the
// sink.
ListSink CollectInto(std::vector<std::string>& lines) {
  ListSink sink;
  sink.ListCleared = [&lines] { lines.clear(); };
  sink.ListLineAdded = [&lines](std::string_view line) { lines.emplace_back(line); };
  return sink;
}

void PrintBlock(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << '\n';
}

// The list as the window writes it, but with the runner's way to replay a deal in place of the
// window's hint: nothing here can be clicked.
void PrintListBlock(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    std::cout << (line == kListHint ? "Add --replay K to replay listed game K" : line) << '\n';
}

// Plays the runs one after another without a reset. The exit status when a signal stopped one.
std::optional<int> PlayRuns(const SimOptions& options, PlayedRuns& played) {
  // One source serves all the runs. Built inside the loop from a fixed seed, it would start each
  // run from the same seed again.
  RandomSource source{SeedOrClock(options.Play.Seed)};
  // Copied before the first run, so the JSON report names the seed the runs began with, whatever
  // the source holds afterwards.
  played.FirstSeed = source.Seed;

  ProgressLine progress = TerminalProgress(options.Play.Quiet);
  progress.Runs = options.Runs;
  RunControl control = InterruptibleControl(options.Play);
  ProgressClock::time_point runStarted;
  // Captures runStarted by reference: the loop sets it anew before each run, so the elapsed
  // seconds count from the start of the current run and not of the command.
  control.OnProgress = [&](std::int64_t done, std::int64_t total) {
    const ProgressClock::time_point now = ProgressClock::now();
    UpdateProgress(progress, done, total, std::chrono::duration<double>(now - runStarted).count(),
                   now);
  };

  RunObserver observer;
  observer.List = CollectInto(played.ListLines);
  for (std::int64_t run = 0; run < options.Runs; ++run) {
    progress.Run = run + 1;
    runStarted = ProgressClock::now();
    played.Totals =
        RunSimulation(options.Settings, played.Stats, played.Saved, source, observer, control);
    if (played.Totals.Stopped) {  // not the flag: a Ctrl-C after the last game leaves the run whole
      // The progress line goes first, so that the message does not end up on the same terminal
      // line.
      ClearProgress(progress);
      return Fail(kPlainRun, "interrupted; no report", InterruptedExitStatus());
    }
  }
  ClearProgress(progress);
  // Checked once after the last run, on the total kept in Stats, so several short runs can bring
  // the warning together even when none would alone.
  if (const std::optional<std::string> warning =
          RepeatedDealsWarning(options.Settings.Deck, played.Stats.TotalPlayed))
    std::cerr << *warning << '\n';
  return std::nullopt;
}

// The traces of the listed games asked for, all of them checked before any is played. The exit
// status when one is not in the list or does not win.
std::optional<int> ReplayListed(const SimOptions& options, const PlayedRuns& played,
                                std::vector<ListedReplay>& replays) {
  const std::int32_t listed = played.Saved.SavedCount;
  for (const std::int32_t k : options.Replays) {
    if (!CanReplay(played.Stats, played.Saved, k))
      return Fail(kPlainRun,
                  "--replay " + std::to_string(k) + ": the list holds " + std::to_string(listed) +
                      (listed == 1 ? " game" : " games"),
                  kUsageExitStatus);
  }
  for (const std::int32_t k : options.Replays) {
    ListedReplay replay{k, {}};
    // The temporary sink writes into replay.Lines and is gone when the call returns, so moving the
    // replay into the vector below leaves no sink pointing at the old lines.
    if (ReplayDeal(k, played.Stats, played.Saved, CollectInto(replay.Lines)) ==
        ReplayOutcome::NotAWin)
      return Fail(kPlainRun, kReplayNotAWinMessage);
    replays.push_back(std::move(replay));
  }
  return std::nullopt;
}

// The reports in text, separated by empty lines, or the one JSON document.
void PrintReports(const SimOptions& options, const PlayedRuns& played,
                  const std::vector<ListedReplay>& replays) {
  if (options.Json) {
    std::cout << BuildJsonReport(options, played.FirstSeed, played.Stats, played.Totals,
                                 played.Saved, replays);
    return;
  }
  const NumberSeparators separators = SeparatorsFromEnvironment();
  PrintBlock(BuildRunReport(played.Stats, played.Totals, separators));
  std::cout << '\n';
  PrintBlock(BuildSinceResetReport(played.Stats, separators));
  std::cout << '\n';
  PrintBlock(BuildDistributionReport(played.Stats, separators));
  if (options.ShowList) {
    std::cout << '\n';
    PrintListBlock(played.ListLines);
  }
  for (const ListedReplay& replay : replays) {
    std::cout << '\n';
    PrintBlock(replay.Lines);
  }
}

}  // namespace

int RunPlainCommand(int argc, const char* const* argv) {
  const ParsedCommandLine parsed = ParseSimCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  const SimOptions& options = *parsed.Options;

  PlayedRuns played;
  if (const std::optional<int> stopped = PlayRuns(options, played)) return *stopped;
  std::vector<ListedReplay> replays;
  // Must follow PlayRuns, which fills the list that the replay numbers refer to, and precede
  // PrintReports, so that a bad number leaves stdout empty.
  if (const std::optional<int> refused = ReplayListed(options, played, replays)) return *refused;
  PrintReports(options, played, replays);
  return 0;
}

}  // namespace vantrel
