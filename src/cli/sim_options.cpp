/*
 * Turns the command line of the plain run into a SimOptions, or into a refusal that tells the user
 * what is wrong. CLI11 first reads every option into locals and into the options struct, and its
 * validators check each value alone. The checks that need a finished parse come after it: leftover
 * words, the --show list, games x runs, and the deck and kernel words. Only when all of them pass
 * is the struct stored in the result, so a caller never gets half-checked options.
 */
#include "cli/sim_options.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "cli/command_table.h"
#include "cli/document_origin.h"
#include "simulation/rules/deck.h"

namespace vantrel {

// The filters start all off and each word switches one on, so order and repeats do not matter:
// "long,zero,long" equals "zero,long". "none" counts only as the whole list; inside a list it is
// an unknown word and refuses it.
std::optional<DetailFilters> ParseShowList(const std::string& list) {
  DetailFilters filters{false, false, false, false};
  if (list == "none") return filters;
  std::stringstream words(list);
  std::string word;
  bool any = false;
  while (std::getline(words, word, ',')) {
    if (word == "zero")
      filters.Zerobox = true;
    else if (word == "one")
      filters.OneBox = true;
    else if (word == "long")
      filters.Longbox = true;
    else if (word == "all")
      filters.Allbox = true;
    else
      return std::nullopt;
    // An empty word, as in "zero,,one", matches no name above and has already refused the list.
    any = true;
  }
  // getline yields no last empty word, so "zero," would pass as "zero" without the look at the
  // final comma. An empty list gives no word at all; testing `any` first also keeps back() off an
  // empty string.
  if (!any || list.back() == ',') return std::nullopt;
  return filters;
}

namespace {

// Every game of a command is added into the since-reset figures, so games x runs is bounded by
// what they can hold.
constexpr std::int64_t kMaxCount = kMaxGamesSinceReset;
const std::string kMaxCountText = std::to_string(kMaxCount) + " (2^50)";

// CLI11's own message lists the unexpected arguments last first; these are as typed.
std::string UnexpectedArguments(const std::vector<std::string>& extras) {
  std::string text = extras.size() == 1 ? "The following argument was not expected:"
                                        : "The following arguments were not expected:";
  for (const std::string& extra : extras) text += " " + extra;
  return text;
}

}  // namespace

// The order matters: options are declared, the line is parsed, then the values are checked
// together. The first failed check decides the message.
ParsedCommandLine ParseSimCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Estimates by simulation the chance of winning the patience game Vantrel: the ranks Ace "
      "to King are called in a cycle while the stock is turned, a card of the called rank "
      "leaves it, and a set number of passes in a row without a hit (strikes) lose.",
      "vantrel-sim"};
  app.set_version_flag("--version", "vantrel-sim " + std::string(ProgramVersion()));
  app.footer(
      "Limits above 13 are refused: unless a multiple of 13 cards is left (which ends the game "
      "at the first strike), the stock size is prime to 13, so thirteen passes without a hit "
      "have tried every alignment of cards and calls and no later pass can hit. A higher limit "
      "wins exactly the same games.\n\n"
      "Output: the latest-run report, the since-reset report and the distribution of strikes, "
      "separated by empty lines; then the list and the replays when asked for. Numbers use the "
      "separators of the locale (LC_ALL, LC_NUMERIC, LANG).\n\n"
      "A run longer than about a second shows its progress on stderr when stderr is a "
      "terminal. Ctrl-C stops a run; the program then exits with status 130 (143 for SIGTERM, "
      "129 for SIGHUP, 128 + N for SIGUSR1, SIGUSR2, SIGALRM and SIGXCPU).\n\n" +
      SubcommandsHelp(app.get_formatter()->get_column_width()));

  // These locals hold values whose final form differs from what is typed: words still to be looked
  // up and 64-bit numbers still to be narrowed. They must outlive the parse, because CLI11 keeps
  // references to them.
  SimOptions options;
  std::int64_t strikes = 3;
  std::string show = "zero";
  std::string deck = "legacy";
  std::vector<std::int64_t> replays;

  // transform lets the validator rewrite the typed text before CLI11 converts it, which check
  // would not.
  app.add_option("--strikes", strikes, "Strikes in a row that lose a game, 1 to 13")
      ->type_name("N")
      ->transform(WholeNumber(1, kRanks))
      ->default_val(3);
  app.add_option("--games", options.Settings.GamesToPlay, "Games per run, 1 to " + kMaxCountText)
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxCount))
      ->default_val(10000);
  AddSeedOption(app, options.Play,
                "Seed of the random source, 0 to 4294967295 (default: from the clock, "
                "printed on stderr)");
  app.add_option("--show", show,
                 "Winners to list: a comma list of zero, one, long (50 strikes or more) and all, "
                 "or none")
      ->type_name("LIST")
      ->default_val("zero");
  app.add_option(
         "--runs", options.Runs,
         "Runs in a row without a reset between them; games x runs at most " + kMaxCountText)
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxCount))
      ->default_val(1);
  AddDeckOption(app, deck,
                "legacy (the program's shuffle, default) or uniform (a fair shuffle of each "
                "game, a function of the seed and the game number)")
      ->default_val("legacy");
  app.add_flag("--list", options.ShowList, "Print the winning-deal list after the reports");
  AddThreadsOption(
      app, options.Play,
      "Threads that play the games, 1 to 1024 (default: the CPUs the process may use); the "
      "results are the same for every count");
  app.add_flag("--json", options.Json,
               "Print one JSON document instead of the reports (the list is always in it)");
  AddQuietFlag(app, options.Play);
  std::string kernel;
  // The option itself is kept because ReadKernelWord has to know whether --kernel was given, not
  // just what the word holds.
  const CLI::Option* kernelOption = AddKernelOption(app, kernel);
  // A vector option would otherwise swallow the words after it. With one value for each use,
  // "--replay 3 --replay 5" gives 3 and 5, while the 5 of "--replay 3 5" is left over and refused
  // below.
  app.add_option("--replay", replays, "Print the replay of listed game K (may repeat)")
      ->type_name("K")
      ->allow_extra_args(false)
      ->transform(WholeNumber(1, kSavedDealSlots));

  // Keeps CLI11 from raising its own error for leftover words, so that they can be reported from
  // remaining() after the parse.
  app.allow_extras();

  ParsedCommandLine parsed;
  if (!ParseOrReport(app, argc, argv, parsed, kPlainRun)) return parsed;
  if (!app.remaining().empty())
    return UsageError(parsed, kPlainRun, UnexpectedArguments(app.remaining()));
  const auto filters = ParseShowList(show);
  if (!filters)
    return UsageError(
        parsed, "",
        "--show: '" + show + "' is not a comma list of zero, one, long and all, nor none");
  // Dividing avoids the product, which could reach 2^100 and overflow. Runs is at least 1 by its
  // validator, so the division is defined. Rounding down loses nothing: with 3 runs the quotient
  // is 375299968947541, and one game more would make the total exceed 2^50.
  if (options.Settings.GamesToPlay > kMaxCount / options.Runs)
    return UsageError(parsed, kPlainRun,
                      "--games x --runs: " + std::to_string(options.Settings.GamesToPlay) + " x " +
                          std::to_string(options.Runs) + " games is more than " + kMaxCountText);
  options.Settings.Filters = *filters;
  const std::optional<DeckKind> kind = DeckNamed(deck);
  if (!kind) return UsageError(parsed, kPlainRun, UnknownDeckMessage(deck));
  options.Settings.Deck = *kind;
  if (const auto refusal = ReadKernelWord(*kernelOption, kernel, options.Play))
    return UsageError(parsed, kPlainRun, *refusal);
  // The validators have already bounded both kinds of number, strikes to 1..13 and replays to the
  // saved slots, so narrowing them here keeps their values.
  options.Settings.StrikeLimit = static_cast<std::int32_t>(strikes);
  for (const std::int64_t k : replays) options.Replays.push_back(static_cast<std::int32_t>(k));
  options.Command = CommandWords(kPlainRun, argc, argv);
  parsed.Options = options;
  return parsed;
}

}  // namespace vantrel
