#pragma once
// The progress line on stderr: games done, rate and time left, redrawn in place at most ten
// times a second, and only once a run has taken about a second.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/locale_separators.h"
#include "reports/number_format.h"

namespace vantrel {

using ProgressClock = std::chrono::steady_clock;

struct ProgressLine {
  std::FILE* Out = nullptr;  // nullptr: no progress line at all
  ProgressClock::time_point Started{};
  ProgressClock::time_point LastDrawn{};
  bool Drawn = false;
  std::int64_t Run = 1;  // for "run 2/3" when there are several
  std::int64_t Runs = 1;
  // The numbers read as the reports' do, with the separators of the user's locale.
  NumberSeparators Separators = SeparatorsFromEnvironment();
};

inline constexpr std::chrono::milliseconds kProgressDelay{1000};
inline constexpr std::chrono::milliseconds kProgressInterval{100};

// "1,234,567/20,000,000 games, 45.6 M games/s, 0:03 left", with "run 2/3: " in front when
// runs > 1, the numbers grouped and the decimals marked with `separators`. `total` is the games
// of one run; the time left is for the runs still to come as well.
std::string FormatProgress(std::int64_t done, std::int64_t total, double secondsSoFar,
                           std::int64_t run, std::int64_t runs, const NumberSeparators& separators);

// The text cut to fit a terminal line of `columns` (0: width unknown, nothing cut). One column is
// left free, since a full line wraps on some terminals and the next redraw lands a line lower.
std::string FitToWidth(std::string text, int columns);

// Redraws the line when it is due, cut to the terminal's width at that moment. `secondsThisRun`
// is the current run's time so far.
void UpdateProgress(ProgressLine& line, std::int64_t done, std::int64_t total,
                    double secondsThisRun, ProgressClock::time_point now);

// A line on stderr when stderr is a terminal and `quiet` is false, else none; started now.
ProgressLine TerminalProgress(bool quiet);

// Wipes the line, if one was drawn, so that messages after it start on a clean line.
void ClearProgress(ProgressLine& line);

}  // namespace vantrel
