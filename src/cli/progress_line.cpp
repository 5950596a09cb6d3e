#include "cli/progress_line.h"

#include <cmath>

namespace vantrel {

std::string FormatProgress(std::int64_t done, std::int64_t total, double secondsSoFar,
                           std::int32_t run, std::int32_t runs) {
  std::string text;
  if (runs > 1) text += "run " + std::to_string(run) + "/" + std::to_string(runs) + ": ";
  text += std::to_string(done) + "/" + std::to_string(total) + " games";
  if (done <= 0 || secondsSoFar <= 0) return text;
  const double rate = static_cast<double>(done) / secondsSoFar;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, ", %.1f M games/s", rate / 1e6);
  text += buffer;
  const auto left = static_cast<long long>(std::ceil(static_cast<double>(total - done) / rate));
  std::snprintf(buffer, sizeof buffer, ", %lld:%02lld left", left / 60, left % 60);
  return text + buffer;
}

void UpdateProgress(ProgressLine& line, std::int64_t done, std::int64_t total,
                    double secondsThisRun, ProgressClock::time_point now) {
  if (line.Out == nullptr || now - line.Started < kProgressDelay) return;
  if (line.Drawn && now - line.LastDrawn < kProgressInterval) return;
  const std::string text = FormatProgress(done, total, secondsThisRun, line.Run, line.Runs);
  std::fprintf(line.Out, "\r%s\033[K", text.c_str());
  std::fflush(line.Out);
  line.Drawn = true;
  line.LastDrawn = now;
}

void ClearProgress(ProgressLine& line) {
  if (line.Out == nullptr || !line.Drawn) return;
  std::fputs("\r\033[K", line.Out);
  std::fflush(line.Out);
  line.Drawn = false;
}

}  // namespace vantrel
