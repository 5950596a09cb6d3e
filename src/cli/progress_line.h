#pragma once
// The progress line on stderr: games done, rate and time left, redrawn in place at most ten
// times a second, and only once a run has taken about a second.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vantrel {

using ProgressClock = std::chrono::steady_clock;

struct ProgressLine {
  std::FILE* Out = nullptr;  // nullptr: no progress line at all
  ProgressClock::time_point Started{};
  ProgressClock::time_point LastDrawn{};
  bool Drawn = false;
  std::int32_t Run = 1;  // for "run 2/3" when there are several
  std::int32_t Runs = 1;
};

inline constexpr std::chrono::milliseconds kProgressDelay{1000};
inline constexpr std::chrono::milliseconds kProgressInterval{100};

// "1234567/20000000 games, 45.6 M games/s, 0:03 left", with "run 2/3: " in front when runs > 1.
std::string FormatProgress(std::int64_t done, std::int64_t total, double secondsSoFar,
                           std::int32_t run, std::int32_t runs);

// Redraws the line when it is due. `secondsThisRun` is the current run's time so far.
void UpdateProgress(ProgressLine& line, std::int64_t done, std::int64_t total,
                    double secondsThisRun, ProgressClock::time_point now);

// Wipes the line, if one was drawn, so that messages after it start on a clean line.
void ClearProgress(ProgressLine& line);

}  // namespace vantrel
