#include "cli/odds_command.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/checkpoint_file.h"
#include "cli/checkpoint_lock.h"
#include "cli/interrupt.h"
#include "cli/odds_document.h"
#include "cli/odds_options.h"
#include "cli/odds_output.h"
#include "cli/play_setup.h"
#include "cli/progress_line.h"
#include "cli/save_failure.h"
#include "reports/number_format.h"
#include "reports/precision_target.h"
#include "simulation/run/run_simulation.h"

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
  document.Command = options.Command;
  return document;
}

OddsFormat OutputFormat(const OddsOptions& options) {
  if (options.Json) return OddsFormat::Json;
  return options.Csv ? OddsFormat::Csv : OddsFormat::Table;
}

int CheckpointFailed(const OddsOptions& options, const std::string& error) {
  return Fail("odds", "--checkpoint " + options.Checkpoint + ": " + error);
}

// Writes what `progress` holds of `document` to the checkpoint file, when there is one.
bool SaveCheckpoint(const OddsOptions& options, const OddsDocument& document,
                    const OddsProgress& progress, std::string& error, int* cause = nullptr) {
  if (options.Checkpoint.empty()) return true;
  OddsDocument checkpoint = document;
  checkpoint.Done = progress.Done;
  checkpoint.Tally = progress.Tally;
  return WriteFileAtomically(options.Checkpoint, CheckpointText(checkpoint), error, cause);
}

// The document of the slice with the figures played.
OddsDocument DonePlaying(OddsDocument document, const OddsProgress& progress) {
  document.Done = progress.Done;
  document.Tally = progress.Tally;
  return document;
}

// The pilot of --precision: the sample's own first games, enough for the chance of a win under
// every limit to be known to a few per cent, and quick.
constexpr std::int64_t kPilotGames = 1000000;

// Plays the pilot and sets the games of the whole from it: the most that any limit asked for
// needs. Prints the count on stderr, so that --games N and the seed reproduce the run.
std::optional<int> PlanFromPilot(const OddsOptions& options, OddsDocument& document) {
  RunControl control;
  control.Threads = options.Play.Threads;
  control.Kernel = options.Play.Kernel;
  OddsProgress pilot;
  PlayOddsSlice(document.Deals, OddsSlice{0, kPilotGames}, control, pilot, nullptr);
  std::int64_t games = 1;
  for (std::int32_t limit = 1; limit <= kMaxStrikeLimit; ++limit) {
    if (options.AtLimit != 0 && limit != options.AtLimit) continue;
    const GameTally& t = pilot.Tally.Limits[limit - 1];
    const std::int64_t needed = GamesForHalfWidth(PlanningChance(t.Wins, t.Wins + t.Losses),
                                                  *options.Precision, kMaxGamesSinceReset);
    if (needed == 0)
      return Fail("odds", "--precision: the limit " + std::to_string(limit) +
                              " would need more than 2^50 games");
    games = std::max(games, needed);
  }
  document.Total = games;
  document.Slice = ShardSlice(games, options.ShardIndex, options.ShardCount);
  char target[32];
  std::snprintf(target, sizeof target, "%g", *options.Precision);
  std::cerr << "vantrel-sim odds: --precision " << target << ": " << games
            << " games for a 95 % Wilson half-width of at most " << target
            << (options.AtLimit != 0 ? " at the limit " + std::to_string(options.AtLimit)
                                     : std::string(" at every limit"))
            << " (planned from a pilot of " << kPilotGames << " games; --games " << games
            << " --seed " << document.Deals.Seed << " plays the same)\n";
  return std::nullopt;
}

// Sets the seed, and resumes from a checkpoint of these settings: `progress` then holds its
// work. Anything else at the checkpoint's path is left as it is and refused
// with the exit status returned.
std::optional<int> StartOrResume(const OddsOptions& options, OddsDocument& document,
                                 OddsProgress& progress) {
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
      if (parsed.Undigested && !options.AcceptUndigested)
        return Fail("odds", "--checkpoint " + options.Checkpoint +
                                ": a checkpoint of version 1, without a digest, so damage to it "
                                "cannot be told; --accept-undigested resumes it on its figures' "
                                "consistency alone; left as it is");
      if (parsed.Undigested)
        std::cerr << MessagePrefix("odds") << "--checkpoint " << options.Checkpoint
                  << ": version 1, without a digest: resumed on its figures' consistency alone\n";
      checkpoint = parsed.Document;
      // Without --seed a sample resumes with the seed it started with.
      if (!options.Exhaustive && !options.Play.Seed) document.Deals.Seed = checkpoint->Deals.Seed;
    }
  }
  if (!options.Exhaustive && !checkpoint)
    document.Deals.Seed = SeedOrClock(options.Play.Seed);
  else if (options.Play.Seed)
    document.Deals.Seed = *options.Play.Seed;
  if (options.Precision)
    if (const std::optional<int> failed = PlanFromPilot(options, document)) return failed;
  if (checkpoint && !SameSettings(*checkpoint, document))
    return Fail("odds", "--checkpoint " + options.Checkpoint + " holds a run of other settings (" +
                            OddsSettingsText(*checkpoint) + "); left as it is");
  // The kernel joins the document's only when it plays some of it: a finished checkpoint is
  // printed as it was played.
  const std::string kernel(KernelIsaName(options.Play.Kernel));
  if (!checkpoint)
    document.Kernels = kernel;
  else if (checkpoint->Done == checkpoint->Slice.Count)
    document.Kernels = checkpoint->Kernels;
  else
    document.Kernels = JoinKernels(checkpoint->Kernels, kernel);
  if (checkpoint) {
    progress.Done = checkpoint->Done;
    progress.Tally = checkpoint->Tally;
  }
  return std::nullopt;
}

// How the play ended, for the closing line and the status.
struct PlayEnd {
  bool Finished = false;
  std::int64_t Saved = 0;  // deals the last save that worked wrote
  std::string SaveError;   // why the last save failed; empty when none did
  int SaveCause = 0;       // its errno
};

// The closing line of a play that did not end with the whole slice saved, and its status; none
// when it did. A failed save stops the play at once: the checkpoint then holds the work of the
// last save, a few seconds behind, where playing on could lose hours to the next signal or
// crash, and a result printed at the end would often go to the same full disk.
std::optional<int> CloseOfPlay(const OddsOptions& options, const OddsDocument& document,
                               const OddsProgress& progress, const PlayEnd& end) {
  const std::string of =
      std::to_string(progress.Done) + " of " + std::to_string(document.Slice.Count) + " deals";
  // What FILE holds is read back: something other than this run may have changed it.
  const std::string cannotSave =
      end.SaveError.empty() ? std::string()
                            : "--checkpoint " + options.Checkpoint + ": cannot save (" +
                                  end.SaveError + "); " + WhatCheckpointHolds(options.Checkpoint);
  const std::string resume =
      "; " + SaveAdvice(end.SaveCause) + " and run the same command again to resume";
  if (end.Finished) {
    if (end.SaveError.empty()) return std::nullopt;
    PrintOddsDocument(DonePlaying(document, progress), OutputFormat(options));
    return Fail("odds", cannotSave + "; the result above is whole");
  }
  if (options.Checkpoint.empty())
    return Fail("odds", "interrupted; no report (--checkpoint FILE keeps the work done)",
                InterruptedExitStatus());
  if (CaughtSignal() == 0) return Fail("odds", "stopped after " + of + ": " + cannotSave + resume);
  if (!end.SaveError.empty())
    return Fail("odds", "interrupted after " + of + "; " + cannotSave + resume,
                InterruptedExitStatus());
  return Fail("odds",
              "interrupted after " + of + ", saved in " + options.Checkpoint +
                  "; run the same command again to resume",
              InterruptedExitStatus());
}

// Takes the checkpoint's lock for the rest of the process; the exit status when another process
// holds it. Without a lock at all (a folder this process cannot write, a file system without
// locks) the run goes on: a folder it cannot write refuses the first save anyway, and the other
// case is said on stderr.
std::optional<int> LockOrRefuse(const OddsOptions& options, bool& locked) {
  locked = false;
  if (options.Checkpoint.empty()) return std::nullopt;
  const CheckpointLock lock = LockCheckpoint(options.Checkpoint);
  switch (lock.Outcome) {
    case LockOutcome::Held:
      locked = true;
      return std::nullopt;
    case LockOutcome::InUse:
      return Fail("odds", "--checkpoint " + options.Checkpoint + ": in use by " +
                              (lock.Holder > 0 ? "process " + std::to_string(lock.Holder)
                                               : std::string("a process on another host")) +
                              ", which holds its lock; left as it is");
    case LockOutcome::Unlocked:
      if (lock.ErrorNumber != EROFS && lock.ErrorNumber != EACCES && lock.ErrorNumber != EPERM &&
          lock.ErrorNumber != ENOENT && lock.ErrorNumber != ENOTDIR)
        std::cerr << MessagePrefix("odds") << "--checkpoint " << options.Checkpoint << ": no lock ("
                  << lock.Error << "): a second run on it at the same time would not be refused\n";
      return std::nullopt;
  }
  return std::nullopt;
}

// Plays the rest of the slice, saving the checkpoint every few seconds and at the end. The exit
// status when a save failed or a signal stopped the play; nothing when the slice is done.
std::optional<int> PlayWithCheckpoints(const OddsOptions& options, const OddsDocument& document,
                                       OddsProgress& progress, bool locked) {
  // Caught before the first save, so that a signal from here on saves the work, never kills.
  RunControl control = InterruptibleControl(options.Play);
  PlayEnd end;
  end.Saved = progress.Done;
  // A slice still to play is saved once before it starts, so that a checkpoint that cannot be
  // written is told at once; a finished one is left as it is (it may lie on a read-only disk).
  if (!options.Checkpoint.empty() && progress.Done < document.Slice.Count) {
    if (locked) RemoveLeftTemporaries(options.Checkpoint);
    if (!SaveCheckpoint(options, document, progress, end.SaveError))
      return CheckpointFailed(options, end.SaveError);
  }

  ProgressLine line = TerminalProgress(options.Play.Quiet);
  const std::int64_t doneBefore = progress.Done;
  control.OnProgress = [&](std::int64_t done, std::int64_t total) {
    const ProgressClock::time_point now = ProgressClock::now();
    // The rate of this session: deals resumed from a checkpoint took no time here.
    UpdateProgress(line, done - doneBefore, total - doneBefore,
                   std::chrono::duration<double>(now - line.Started).count(), now);
  };
  auto lastSaved = std::chrono::steady_clock::now();
  const auto save = [&](const OddsProgress& p) {
    if (end.Saved == p.Done) return;
    if (SaveCheckpoint(options, document, p, end.SaveError, &end.SaveCause)) {
      end.Saved = p.Done;
      end.SaveError.clear();
    } else {
      StopWithoutSignal();
    }
  };
  end.Finished =
      PlayOddsSlice(document.Deals, document.Slice, control, progress, [&](const OddsProgress& p) {
        const auto now = std::chrono::steady_clock::now();
        if (!end.SaveError.empty() || now - lastSaved < kCheckpointInterval) return;
        save(p);
        lastSaved = now;
      });
  ClearProgress(line);
  if (!options.Checkpoint.empty() && end.SaveError.empty()) save(progress);
  return CloseOfPlay(options, document, progress, end);
}

}  // namespace

int RunOddsCommand(int argc, const char* const* argv) {
  assert(argc >= 1 && std::string_view(argv[0]) == "odds");
  const auto parsed = ParseOddsCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  const OddsOptions& options = *parsed.Options;

  bool locked = false;
  if (const std::optional<int> refused = LockOrRefuse(options, locked)) return *refused;
  OddsDocument document = DocumentToPlay(options);
  OddsProgress progress;
  if (const std::optional<int> refused = StartOrResume(options, document, progress))
    return *refused;
  if (const std::optional<int> stopped = PlayWithCheckpoints(options, document, progress, locked))
    return *stopped;
  PrintOddsDocument(DonePlaying(document, progress), OutputFormat(options));
  return 0;
}

}  // namespace vantrel
