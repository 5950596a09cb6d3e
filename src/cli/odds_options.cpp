#include "cli/odds_options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "cli/document_origin.h"
#include "simulation/odds/odds_run.h"
#include "simulation/rules/game_deal.h"
#include "simulation/run/run_simulation.h"

namespace vantrel {

namespace {

bool Digits(const std::string& text, std::int64_t& value) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

}  // namespace

bool ParseShard(const std::string& text, std::int64_t& index, std::int64_t& count) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  return Digits(text.substr(0, slash), index) && Digits(text.substr(slash + 1), count) &&
         count >= 1 && count <= kMaxShards && index < count;
}

ParsedCommand<OddsOptions> ParseOddsCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Plays deals under every strike limit 1 to 13 at once and prints the odds of a win for each: "
      "exactly over every deal the legacy shuffle can make (--exhaustive), or from a sample of "
      "legacy or fairly shuffled deals (--games).",
      "vantrel-sim odds"};
  app.footer(
      "--shard I/N plays the I-th (from 0) of N equal slices; `vantrel-sim merge` adds the "
      "slices' --json documents into the whole table. --checkpoint FILE keeps the work done in "
      "FILE; Ctrl-C saves it and exits with status 130 (SIGTERM 143, SIGHUP 129), and the same "
      "command again resumes. A FILE that is damaged (it carries a digest of its content) or not "
      "a checkpoint of these settings is refused and left as it is, as is one of version 1, "
      "written before the digest, unless --accept-undigested is given. One process at a time "
      "works on FILE: it holds a lock on FILE.lock, and a second is refused. A save that fails (a "
      "full "
      "disk) stops the run with status 1; FILE then holds the work of the last save.");
  OddsOptions options;
  std::string deck = "legacy";
  std::string shard = "0/1";
  app.add_flag("--exhaustive", options.Exhaustive,
               "Every one of the 4294967296 legacy deals: the exact chance");
  app.add_option(
         "--games", options.Games,
         "A sample of N games, 1 to 2^50 (of the legacy deck at most 2^30, its distinct deals)")
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxGamesSinceReset));
  double precision = 0;
  app.add_option("--precision", precision,
                 "Fair sample: games enough for a 95 % Wilson half-width of at most H (a chance: "
                 "0.0001 is 0.01 percentage points), planned from a pilot")
      ->type_name("H");
  app.add_option("--at-limit", options.AtLimit,
                 "The limit whose interval --precision holds (default: every limit)")
      ->type_name("L")
      ->transform(WholeNumber(1, kMaxStrikeLimit));
  AddSeedOption(app, options.Play,
                "Seed of a sample, 0 to 4294967295 (default: from the clock, printed on stderr)");
  AddDeckOption(app, deck, "legacy (the program's shuffle, default) or uniform (fair)");
  app.add_option("--shard", shard, "Play only slice I of N (0 <= I < N <= 1000000)")
      ->type_name("I/N");
  AddThreadsOption(app, options.Play,
                   "Threads that play, 1 to 1024 (default: the CPUs the process may use)");
  app.add_option("--checkpoint", options.Checkpoint,
                 "Keep the work done in FILE and resume from it")
      ->type_name("FILE");
  app.add_flag("--accept-undigested", options.AcceptUndigested,
               "Resume a checkpoint of version 1, which has no digest, on its figures alone");
  app.add_flag("--json", options.Json, "Print one JSON document instead of the table");
  app.add_flag("--csv", options.Csv, "Print the table as CSV: a header row and a row per limit");
  AddQuietFlag(app, options.Play);
  std::string kernel;
  const CLI::Option* kernelOption = AddKernelOption(app, kernel);

  ParsedCommand<OddsOptions> parsed;
  if (!ParseOrReport(app, argc, argv, parsed, "odds")) return parsed;
  const auto fail = [&parsed](const std::string& message) {
    return UsageError(parsed, "odds", message);
  };
  const std::optional<DeckKind> kind = DeckNamed(deck);
  if (!kind) return fail(UnknownDeckMessage(deck));
  options.Deck = *kind;
  if (app.count("--checkpoint") > 0 && options.Checkpoint.empty())
    return fail("--checkpoint: the name of a file, not an empty word");
  if (options.AcceptUndigested && options.Checkpoint.empty())
    return fail("--accept-undigested is for a --checkpoint FILE");
  if (const auto refusal = ReadKernelWord(*kernelOption, kernel, options.Play))
    return fail(*refusal);
  if (!ParseShard(shard, options.ShardIndex, options.ShardCount))
    return fail("--shard: '" + shard + "' is not I/N with 0 <= I < N <= 1000000");
  if (app.count("--precision") > 0) {
    if (!(precision > 0 && precision <= 0.5))
      return fail("--precision: a half-width above 0 and at most 0.5");
    if (options.Exhaustive || options.Games != 0 || options.Deck != DeckKind::Uniform)
      return fail(
          "--precision plans a fair sample: with --deck uniform, and without --games or "
          "--exhaustive");
    options.Precision = precision;
  } else if (options.AtLimit != 0) {
    return fail("--at-limit: the limit of --precision H; give --precision too");
  }
  if (options.Precision) {
    // The number of games comes from the pilot.
  } else if (options.Exhaustive) {
    if (options.Games != 0 || options.Play.Seed || options.Deck != DeckKind::Legacy)
      return fail("--exhaustive plays every legacy deal: no --games, --seed or --deck uniform");
  } else if (options.Games == 0) {
    return fail("give --exhaustive, or --games N for a sample");
  } else if (options.Deck == DeckKind::Legacy && options.Games > kDistinctDealsPerRun) {
    // Past 2^30 games the legacy deals repeat: more games would only count the same deals again
    // and shrink the interval for nothing.
    return fail("--games: a legacy sample repeats its deals after " +
                std::to_string(kDistinctDealsPerRun) +
                " games; --exhaustive plays every legacy deal once");
  }
  if (options.Json && options.Csv) return fail("--json or --csv, not both");
  options.Command = CommandWords("odds", argc, argv);
  parsed.Options = options;
  return parsed;
}

ParsedCommand<MergeOptions> ParseMergeCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Adds the --json documents of `vantrel-sim odds --shard` into the table of the whole. "
      "Refuses documents of other settings and overlapping slices, and names missing ones.",
      "vantrel-sim merge"};
  app.footer(
      "For more files than a command line holds, --from LIST or @LIST reads their names from "
      "LIST, one a line (- for stdin). Slices missing are named by their deals and, when every "
      "document is a shard of one N, by their shard numbers; --partial then prints the table of "
      "the deals at hand, marked as a part, and still exits with status 1. A document whose values "
      "do not match its digest is refused; one without a digest is read with a line saying so. "
      "A list holds names of at most 4095 bytes, and at most 256 MiB in all.");
  MergeOptions options;
  app.add_option("FILE", options.Files, "Documents to add; @LIST adds those named in LIST")
      ->type_name("FILE");
  app.add_option("--from", options.Lists, "Add the documents named in LIST, one a line (- : stdin)")
      ->type_name("LIST");
  app.add_flag("--partial", options.Partial,
               "With slices missing, print the table of those at hand, marked as a part");
  app.add_flag("--json", options.Json, "Print one JSON document instead of the table");
  app.add_flag("--csv", options.Csv, "Print the table as CSV: a header row and a row per limit");
  ParsedCommand<MergeOptions> parsed;
  if (!ParseOrReport(app, argc, argv, parsed, "merge")) return parsed;
  if (options.Json && options.Csv) return UsageError(parsed, "merge", "--json or --csv, not both");
  if (options.Files.empty() && options.Lists.empty())
    return UsageError(parsed, "merge", "give the documents: FILE..., @LIST or --from LIST");
  if (options.Partial && (options.Json || options.Csv))
    return UsageError(parsed, "merge", "--partial prints the table of a part, not --json or --csv");
  options.Command = CommandWords("merge", argc, argv);
  parsed.Options = options;
  return parsed;
}

ParsedCommand<CompareOptions> ParseCompareCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Tests whether two --json documents of `vantrel-sim odds` (an exact table and a sample, or "
      "two samples, of any decks) differ in the chance of a win: for each limit the difference, "
      "its standard error under the null, z, the two-sided p-value and Holm's adjusted p-value "
      "over the limits, then one joint test of all limits and a test of the first-pass hits. "
      "With A alone, tests A's first-pass hits against a fairly shuffled deck.",
      "vantrel-sim compare"};
  app.footer(
      "Against an exact table a sample's error is that of the exact chance; two samples share "
      "the error of their pooled chance; with fewer than 200 expected wins or losses the "
      "p-value is the binomial tail. The table of every legacy deal counts as 2^32 deals "
      "against a fair sample. The last lines name the limits where A and B differ at the 5 % "
      "family-wise level, and give the joint and the first-pass chi-square tests.");
  CompareOptions options;
  app.add_option("A", options.First, "The first document")->required()->type_name("A.json");
  app.add_option("B", options.Second, "The second document (none: A against a fair deck)")
      ->type_name("B.json");
  app.add_flag("--json", options.Json, "Print one JSON document instead of the table");
  app.add_flag("--csv", options.Csv, "Print the table as CSV: a header row and a row per limit");
  ParsedCommand<CompareOptions> parsed;
  if (!ParseOrReport(app, argc, argv, parsed, "compare")) return parsed;
  if (options.Json && options.Csv)
    return UsageError(parsed, "compare", "--json or --csv, not both");
  if (options.Csv && options.Second.empty())
    return UsageError(parsed, "compare", "--csv is the table of two documents: give B too");
  options.Command = CommandWords("compare", argc, argv);
  parsed.Options = options;
  return parsed;
}

}  // namespace vantrel
