#include "cli/sim_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <sstream>
#include <thread>

#include "simulation/rules/deck.h"

#ifndef VANTREL_VERSION
#define VANTREL_VERSION "0"
#endif

namespace vantrel {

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
    any = true;
  }
  if (!any || list.back() == ',') return std::nullopt;
  return filters;
}

// Plain decimal digits within [low, high]. CLI11's own conversion would read "010" as octal,
// "0x10" as hexadecimal and saturate an overflowing count, so every number is checked first.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        std::int64_t value = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, value);
        const bool digitsOnly =
            !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
        if (!digitsOnly || error != std::errc() || end != last || value < low || value > high)
          return "'" + text + "' is not a whole number from " + range;
        text = std::to_string(value);  // leading zeros gone, so nothing reads as octal
        return {};
      },
      "");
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

std::int32_t DefaultThreadCount() {
  const unsigned hardware = std::thread::hardware_concurrency();
  return static_cast<std::int32_t>(std::clamp<unsigned>(hardware, 1, kMaxThreads));
}

ParsedCommandLine ParseSimCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Estimates by simulation the chance of winning the patience game Vantrel: the ranks Ace "
      "to King are called in a cycle while the stock is turned, a card of the called rank "
      "leaves it, and a set number of passes in a row without a hit (strikes) lose.",
      "vantrel-sim"};
  app.set_version_flag("--version", "vantrel-sim " VANTREL_VERSION);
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
      "129 for SIGHUP).\n\n"
      "Subcommands:\n"
      "  odds                        The odds of a win under every limit at once, exactly over "
      "every legacy deal or from a sample, one shard at a time if need be (odds --help)\n"
      "  merge                       Adds the JSON documents of shards into the whole table "
      "(merge --help)");

  SimOptions options;
  std::int64_t strikes = 3;
  std::int64_t seed = -1;
  std::string show = "zero";
  std::string deck = "legacy";
  std::vector<std::int64_t> replays;

  app.add_option("--strikes", strikes, "Strikes in a row that lose a game, 1 to 13")
      ->type_name("N")
      ->transform(WholeNumber(1, kRanks))
      ->default_val(3);
  app.add_option("--games", options.Settings.GamesToPlay, "Games per run, 1 to " + kMaxCountText)
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxCount))
      ->default_val(10000);
  app.add_option("--seed", seed,
                 "Seed of the random source, 0 to 4294967295 (default: from the clock, "
                 "printed on stderr)")
      ->type_name("N")
      ->transform(WholeNumber(0, 4294967295));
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
  app.add_option("--deck", deck,
                 "legacy (the program's shuffle, default) or uniform (a fair shuffle of each "
                 "game, a function of the seed and the game number)")
      ->type_name("KIND")
      ->default_val("legacy");
  app.add_flag("--list", options.ShowList, "Print the winning-deal list after the reports");
  options.Threads = DefaultThreadCount();
  app.add_option("--threads", options.Threads,
                 "Threads that play the games, 1 to 1024 (default: every hardware thread); the "
                 "results are the same for every count")
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxThreads));
  app.add_flag("--json", options.Json,
               "Print one JSON document instead of the reports (the list is always in it)");
  app.add_flag("--quiet", options.Quiet, "No progress line on a terminal");
  app.add_option("--replay", replays, "Print the replay of listed game K (may repeat)")
      ->type_name("K")
      ->allow_extra_args(false)
      ->transform(WholeNumber(1, kSavedDealSlots));

  app.allow_extras();

  ParsedCommandLine parsed;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.Output = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& e) {
    parsed.Output = std::string(e.what()) + "\n";
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.ExitCode = 2;
    parsed.Error = std::string("vantrel-sim: ") + e.what();
    return parsed;
  }

  if (!app.remaining().empty()) {
    parsed.ExitCode = 2;
    parsed.Error = "vantrel-sim: " + UnexpectedArguments(app.remaining());
    return parsed;
  }
  const auto filters = ParseShowList(show);
  if (!filters) {
    parsed.ExitCode = 2;
    parsed.Error = "vantrel-sim: --show: '" + show +
                   "' is not a comma list of zero, one, long and all, nor none";
    return parsed;
  }
  if (options.Settings.GamesToPlay > kMaxCount / options.Runs) {
    parsed.ExitCode = 2;
    parsed.Error =
        "vantrel-sim: --games x --runs: " + std::to_string(options.Settings.GamesToPlay) + " x " +
        std::to_string(options.Runs) + " games is more than " + kMaxCountText;
    return parsed;
  }
  options.Settings.Filters = *filters;
  if (deck != "legacy" && deck != "uniform") {
    parsed.ExitCode = 2;
    parsed.Error = "vantrel-sim: --deck: '" + deck + "' is neither legacy nor uniform";
    return parsed;
  }
  options.Settings.Deck = deck == "uniform" ? DeckKind::Uniform : DeckKind::Legacy;
  options.Settings.StrikeLimit = static_cast<std::int32_t>(strikes);
  if (seed >= 0) options.Seed = static_cast<std::uint32_t>(seed);
  for (const std::int64_t k : replays) options.Replays.push_back(static_cast<std::int32_t>(k));
  parsed.Options = options;
  return parsed;
}

}  // namespace vantrel
