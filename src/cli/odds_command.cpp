#include "cli/odds_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

#include "cli/checkpoint_file.h"
#include "cli/interrupt.h"
#include "cli/locale_separators.h"
#include "cli/odds_document.h"
#include "cli/odds_options.h"
#include "cli/odds_table.h"
#include "cli/progress_line.h"
#include "simulation/rules/random_source.h"

namespace vantrel {

namespace {

// Checkpoints are written after the batch that ends this long after the last one, so at least
// every ten seconds while batches last about a second.
constexpr std::chrono::seconds kCheckpointInterval{5};

int Fail(const std::string& command, const std::string& message, int status = 1) {
  std::cerr << "vantrel-sim " << command << ": " << message << '\n';
  return status;
}

// Prints the result; a failed write is an error, never a status 0 with a cut output.
int PrintDocument(const OddsDocument& document, bool json) {
  if (json) {
    std::cout << OddsDocumentJson(document);
  } else {
    for (const std::string& line : BuildOddsTable(document, SeparatorsFromEnvironment()))
      std::cout << line << '\n';
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "vantrel-sim: write error: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
}

std::string SettingsText(const OddsDocument& d) {
  std::string text = d.Deals.Exhaustive
                         ? std::string("--exhaustive")
                         : "--deck " + std::string(DeckKindName(d.Deals.Deck)) + " --games " +
                               std::to_string(d.Total) + " --seed " + std::to_string(d.Deals.Seed);
  return text + " --shard " + std::to_string(d.ShardIndex) + "/" + std::to_string(d.ShardCount);
}

bool SameSettings(const OddsDocument& a, const OddsDocument& b) {
  return a.Deals == b.Deals && a.Total == b.Total && a.ShardIndex == b.ShardIndex &&
         a.ShardCount == b.ShardCount && a.Slice == b.Slice;
}

}  // namespace

int RunOddsCommand(int argc, const char* const* argv) {
  const auto parsed = ParseOddsCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  const OddsOptions& options = *parsed.Options;

  OddsDocument document;
  document.Deals.Deck = options.Deck;
  document.Deals.Exhaustive = options.Exhaustive;
  document.Total = options.Exhaustive ? kLegacyStates : options.Games;
  document.ShardIndex = options.ShardIndex;
  document.ShardCount = options.ShardCount;
  document.Slice = ShardSlice(document.Total, options.ShardIndex, options.ShardCount);

  // A checkpoint of these settings resumes; anything else at that path is left as it is.
  std::optional<OddsDocument> resumed;
  if (!options.Checkpoint.empty()) {
    std::string text, error;
    const FileRead read = ReadWholeFile(options.Checkpoint, text, error);
    if (read == FileRead::Failed)
      return Fail("odds", "--checkpoint " + options.Checkpoint + ": " + error);
    if (read == FileRead::Read) {
      const ReadOddsDocument checkpoint = ParseOddsDocument(text, true);
      if (!checkpoint.Document)
        return Fail("odds", "--checkpoint " + options.Checkpoint +
                                ": not a checkpoint of vantrel-sim odds (" + checkpoint.Error +
                                "); left as it is");
      resumed = checkpoint.Document;
      // Without --seed a sample resumes with the seed it started with.
      if (!options.Exhaustive && !options.Seed) document.Deals.Seed = resumed->Deals.Seed;
    }
  }
  if (!options.Exhaustive && !resumed) {
    RandomSource clock;
    SeedFromClock(clock);
    document.Deals.Seed = options.Seed.value_or(clock.Seed);
    if (!options.Seed) std::cerr << "seed: " << document.Deals.Seed << '\n';
  } else if (options.Seed) {
    document.Deals.Seed = *options.Seed;
  }
  if (resumed && !SameSettings(*resumed, document))
    return Fail("odds", "--checkpoint " + options.Checkpoint + " holds a run of other settings (" +
                            SettingsText(*resumed) + "); left as it is");

  OddsProgress progress;
  if (resumed) {
    progress.Done = resumed->Done;
    progress.Tally = resumed->Tally;
  }
  const auto save = [&](const OddsProgress& p, std::string& error) {
    if (options.Checkpoint.empty()) return true;
    OddsDocument checkpoint = document;
    checkpoint.Done = p.Done;
    checkpoint.Tally = p.Tally;
    return WriteFileAtomically(options.Checkpoint, OddsDocumentJson(checkpoint, true), error);
  };
  // Caught before the first save, so that a signal from here on saves the work, never kills.
  const std::atomic<bool>& stopRequested = CatchInterrupt();
  std::string saveError;
  if (!resumed && !save(progress, saveError))
    return Fail("odds", "--checkpoint " + options.Checkpoint + ": " + saveError);

  ProgressLine line;
  if (!options.Quiet && isatty(STDERR_FILENO)) line.Out = stderr;
  line.Started = ProgressClock::now();
  RunControl control;
  control.Threads = options.Threads;
  control.StopRequested = &stopRequested;
  const std::int64_t doneBefore = progress.Done;
  control.OnProgress = [&](std::int64_t done, std::int64_t total) {
    const ProgressClock::time_point now = ProgressClock::now();
    // The rate of this session: deals resumed from a checkpoint took no time here.
    UpdateProgress(line, done - doneBefore, total - doneBefore,
                   std::chrono::duration<double>(now - line.Started).count(), now);
  };
  auto lastSaved = std::chrono::steady_clock::now();
  bool saveFailed = false;
  const bool finished =
      PlayOddsSlice(document.Deals, document.Slice, control, progress, [&](const OddsProgress& p) {
        const auto now = std::chrono::steady_clock::now();
        if (saveFailed || now - lastSaved < kCheckpointInterval) return;
        saveFailed = !save(p, saveError);
        lastSaved = now;
      });
  ClearProgress(line);
  if (saveFailed) return Fail("odds", "--checkpoint " + options.Checkpoint + ": " + saveError);
  if (!save(progress, saveError))
    return Fail("odds", "--checkpoint " + options.Checkpoint + ": " + saveError);
  if (!finished) {
    if (options.Checkpoint.empty())
      return Fail("odds", "interrupted; no report (--checkpoint FILE keeps the work done)",
                  InterruptedExitStatus());
    return Fail("odds",
                "interrupted after " + std::to_string(progress.Done) + " of " +
                    std::to_string(document.Slice.Count) + " deals, saved in " +
                    options.Checkpoint + "; run the same command again to resume",
                InterruptedExitStatus());
  }
  document.Done = progress.Done;
  document.Tally = progress.Tally;
  return PrintDocument(document, options.Json);
}

int RunMergeCommand(int argc, const char* const* argv) {
  const auto parsed = ParseMergeCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  struct Part {
    std::string File;
    OddsDocument Document;
  };
  std::vector<Part> parts;
  for (const std::string& file : parsed.Options->Files) {
    std::string text, error;
    if (ReadWholeFile(file, text, error) != FileRead::Read)
      return Fail("merge", file + ": " + error);
    const ReadOddsDocument read = ParseOddsDocument(text);
    if (!read.Document)
      return Fail("merge", file + ": not a result of vantrel-sim odds --json (" + read.Error + ")");
    const OddsDocument& d = *read.Document;
    if (!parts.empty()) {
      const OddsDocument& first = parts.front().Document;
      if (!(d.Deals == first.Deals) || d.Total != first.Total)
        return Fail("merge", file + " and " + parts.front().File + " are of different runs (" +
                                 SettingsText(d) + " and " + SettingsText(first) + ")");
    }
    parts.push_back(Part{file, d});
  }
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
    return a.Document.Slice.First < b.Document.Slice.First;
  });
  OddsDocument whole = parts.front().Document;
  const char* unit = whole.Deals.Exhaustive ? "states " : "games ";
  whole.ShardIndex = 0;
  whole.ShardCount = 1;
  whole.Slice = OddsSlice{0, whole.Total};
  whole.Tally = OddsTally{};
  std::string missing;
  std::int64_t next = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const OddsSlice& slice = parts[i].Document.Slice;
    if (slice.Count == 0) continue;
    if (slice.First < next)
      return Fail("merge", parts[i].File + " and " + parts[i - 1].File + " overlap (" + unit +
                               std::to_string(slice.First) + " to " +
                               std::to_string(std::min(next, slice.First + slice.Count) - 1) + ")");
    if (slice.First > next)
      missing += (missing.empty() ? "" : ", ") + std::to_string(next) + " to " +
                 std::to_string(slice.First - 1);
    AddOddsTally(whole.Tally, parts[i].Document.Tally);
    next = slice.First + slice.Count;
  }
  if (next < whole.Total)
    missing += (missing.empty() ? "" : ", ") + std::to_string(next) + " to " +
               std::to_string(whole.Total - 1);
  if (!missing.empty())
    return Fail("merge", "slices missing: " + std::string(unit) + missing +
                             "; no table of a part presented as the whole");
  whole.Done = whole.Total;
  return PrintDocument(whole, parsed.Options->Json);
}

}  // namespace vantrel
