#include "cli/odds_command.h"

#include <cassert>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "cli/checkpoint_file.h"
#include "cli/interrupt.h"
#include "cli/odds_document.h"
#include "cli/odds_options.h"
#include "cli/odds_output.h"
#include "cli/play_setup.h"
#include "cli/progress_line.h"

namespace vantrel {

namespace {

// Checkpoints are written after the batch that ends this long after the last one, so at least
// every ten seconds while batches last about a second.
constexpr std::chrono::seconds kCheckpointInterval{5};

bool SameSettings(const OddsDocument& a, const OddsDocument& b) {
  return a.Deals == b.Deals && a.Total == b.Total && a.ShardIndex == b.ShardIndex &&
         a.ShardCount == b.ShardCount && a.Slice == b.Slice;
}

// The deals of the whole and the slice of this shard, none played yet and the seed not set.
OddsDocument DocumentToPlay(const OddsOptions& options) {
  OddsDocument document;
  document.Deals.Deck = options.Deck;
  document.Deals.Exhaustive = options.Exhaustive;
  document.Total = options.Exhaustive ? kLegacyStates : options.Games;
  document.ShardIndex = options.ShardIndex;
  document.ShardCount = options.ShardCount;
  document.Slice = ShardSlice(document.Total, options.ShardIndex, options.ShardCount);
  return document;
}

int CheckpointFailed(const OddsOptions& options, const std::string& error) {
  return Fail("odds", "--checkpoint " + options.Checkpoint + ": " + error);
}

// Writes what `progress` holds of `document` to the checkpoint file, when there is one.
bool SaveCheckpoint(const OddsOptions& options, const OddsDocument& document,
                    const OddsProgress& progress, std::string& error) {
  if (options.Checkpoint.empty()) return true;
  OddsDocument checkpoint = document;
  checkpoint.Done = progress.Done;
  checkpoint.Tally = progress.Tally;
  return WriteFileAtomically(options.Checkpoint, CheckpointText(checkpoint), error);
}

// Sets the seed, and resumes from a checkpoint of these settings: `progress` then holds its
// work and `resumed` is set. Anything else at the checkpoint's path is left as it is and refused
// with the exit status returned.
std::optional<int> StartOrResume(const OddsOptions& options, OddsDocument& document,
                                 OddsProgress& progress, bool& resumed) {
  std::optional<OddsDocument> checkpoint;
  if (!options.Checkpoint.empty()) {
    std::string text, error;
    const FileRead read = ReadWholeFile(options.Checkpoint, text, error, true);
    if (read == FileRead::Failed) return CheckpointFailed(options, error);
    if (read == FileRead::Read) {
      const ReadOddsDocument parsed = ReadCheckpointText(text);
      if (!parsed.Document)
        return Fail("odds", "--checkpoint " + options.Checkpoint +
                                ": not a checkpoint of vantrel-sim odds (" + parsed.Error +
                                "); left as it is");
      checkpoint = parsed.Document;
      // Without --seed a sample resumes with the seed it started with.
      if (!options.Exhaustive && !options.Play.Seed) document.Deals.Seed = checkpoint->Deals.Seed;
    }
  }
  if (!options.Exhaustive && !checkpoint)
    document.Deals.Seed = SeedOrClock(options.Play.Seed);
  else if (options.Play.Seed)
    document.Deals.Seed = *options.Play.Seed;
  if (checkpoint && !SameSettings(*checkpoint, document))
    return Fail("odds", "--checkpoint " + options.Checkpoint + " holds a run of other settings (" +
                            OddsSettingsText(*checkpoint) + "); left as it is");
  resumed = checkpoint.has_value();
  if (resumed) {
    progress.Done = checkpoint->Done;
    progress.Tally = checkpoint->Tally;
  }
  return std::nullopt;
}

// Plays the rest of the slice, saving the checkpoint every few seconds and at the end. The exit
// status when a save failed or a signal stopped the play; nothing when the slice is done.
std::optional<int> PlayWithCheckpoints(const OddsOptions& options, const OddsDocument& document,
                                       bool resumed, OddsProgress& progress) {
  // Caught before the first save, so that a signal from here on saves the work, never kills.
  RunControl control = InterruptibleControl(options.Play);
  std::string saveError;
  if (!resumed && !SaveCheckpoint(options, document, progress, saveError))
    return CheckpointFailed(options, saveError);

  ProgressLine line = TerminalProgress(options.Play.Quiet);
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
        saveFailed = !SaveCheckpoint(options, document, p, saveError);
        lastSaved = now;
      });
  ClearProgress(line);
  if (saveFailed || !SaveCheckpoint(options, document, progress, saveError))
    return CheckpointFailed(options, saveError);
  if (finished) return std::nullopt;
  if (options.Checkpoint.empty())
    return Fail("odds", "interrupted; no report (--checkpoint FILE keeps the work done)",
                InterruptedExitStatus());
  return Fail("odds",
              "interrupted after " + std::to_string(progress.Done) + " of " +
                  std::to_string(document.Slice.Count) + " deals, saved in " + options.Checkpoint +
                  "; run the same command again to resume",
              InterruptedExitStatus());
}

}  // namespace

int RunOddsCommand(int argc, const char* const* argv) {
  assert(argc >= 1 && std::string_view(argv[0]) == "odds");
  const auto parsed = ParseOddsCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  const OddsOptions& options = *parsed.Options;

  OddsDocument document = DocumentToPlay(options);
  OddsProgress progress;
  bool resumed = false;
  if (const std::optional<int> refused = StartOrResume(options, document, progress, resumed))
    return *refused;
  if (const std::optional<int> stopped = PlayWithCheckpoints(options, document, resumed, progress))
    return *stopped;
  document.Done = progress.Done;
  document.Tally = progress.Tally;
  PrintOddsDocument(document, options.Json);
  return 0;
}

}  // namespace vantrel
