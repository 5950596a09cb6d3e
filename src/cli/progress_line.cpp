#include "cli/progress_line.h"

#include <unistd.h>

#include <cmath>

#include "cli/terminal_columns.h"

namespace vantrel {

std::string FormatProgress(std::int64_t done, std::int64_t total, double secondsSoFar,
                           std::int64_t run, std::int64_t runs,
                           const NumberSeparators& separators) {
  const auto grouped = [&](std::int64_t value) {
    return FormatGrouped(static_cast<long double>(value), separators);
  };
  std::string text;
  if (runs > 1) text += "run " + grouped(run) + "/" + grouped(runs) + ": ";
  text += grouped(done) + "/" + grouped(total) + " games";
  if (done <= 0 || secondsSoFar <= 0) return text;
  const double rate = static_cast<double>(done) / secondsSoFar;
  text += ", " + FormatFixed(rate / 1e6, 1, 0, separators) + " M games/s";
  char buffer[64];
  const double gamesLeft = static_cast<double>(total - done) +
                           static_cast<double>(runs - run) * static_cast<double>(total);
  const auto left = static_cast<long long>(std::ceil(gamesLeft / rate));
  std::snprintf(buffer, sizeof buffer, ", %lld:%02lld left", left / 60, left % 60);
  return text + buffer;
}

std::string FitToWidth(std::string text, int columns) {
  if (columns > 0 && text.size() >= static_cast<std::size_t>(columns)) text.resize(columns - 1);
  return text;
}

void UpdateProgress(ProgressLine& line, std::int64_t done, std::int64_t total,
                    double secondsThisRun, ProgressClock::time_point now) {
  if (line.Out == nullptr || now - line.Started < kProgressDelay) return;
  if (line.Drawn && now - line.LastDrawn < kProgressInterval) return;
  const std::string text =
      FitToWidth(FormatProgress(done, total, secondsThisRun, line.Run, line.Runs, line.Separators),
                 TerminalColumns(line.Out));
  std::fprintf(line.Out, "\r%s\033[K", text.c_str());
  std::fflush(line.Out);
  line.Drawn = true;
  line.LastDrawn = now;
}

ProgressLine TerminalProgress(bool quiet) {
  ProgressLine line;
  if (!quiet && isatty(STDERR_FILENO)) line.Out = stderr;
  line.Started = ProgressClock::now();
  return line;
}

void ClearProgress(ProgressLine& line) {
  if (line.Out == nullptr || !line.Drawn) return;
  std::fputs("\r\033[K", line.Out);
  std::fflush(line.Out);
  line.Drawn = false;
}

}  // namespace vantrel
