/*
 * Checks how the command line of vantrel-sim becomes settings, an error or printed text. A parse
 * that succeeds fills Options; bad input leaves it empty with a one-line Error and exit status 2,
 * while help and version requests put their text in Output with status 0. Most tests go through
 * Parse, which supplies the program's name. The others call the parsers and the subcommand lookup
 * with an argv of their own, or search the help text for what other tools and users rely on.
 */
#include "cli/sim_options.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cli/command_table.h"
#include "cli/odds_options.h"

namespace vantrel {
namespace {

// The list is taken by value so that the program's name can go in front as argv[0], and it counts
// in the size passed on. No null pointer follows the last argument, so the parser has to go by the
// count.
ParsedCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "vantrel-sim");
  return ParseSimCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(SimOptions, DefaultsAreThoseOfTheWindowAtStart) {
  const ParsedCommandLine parsed = Parse({});
  ASSERT_TRUE(parsed.Options);
  const SimOptions& o = *parsed.Options;
  EXPECT_EQ(o.Settings.StrikeLimit, 3);
  EXPECT_EQ(o.Settings.GamesToPlay, 10000);
  EXPECT_TRUE(o.Settings.Filters.Zerobox);
  EXPECT_FALSE(o.Settings.Filters.OneBox || o.Settings.Filters.Longbox ||
               o.Settings.Filters.Allbox);
  // Without --seed the option stays empty, which keeps "no seed given" apart from a seed of 0.
  EXPECT_FALSE(o.Play.Seed);
  EXPECT_EQ(o.Runs, 1);
  EXPECT_FALSE(o.ShowList);
  EXPECT_TRUE(o.Replays.empty());
  EXPECT_EQ(o.Play.Threads, DefaultThreadCount());
  EXPECT_GE(o.Play.Threads, 1);
  EXPECT_FALSE(o.Json);
  EXPECT_FALSE(o.Play.Quiet);
}

// A document records the command as anyone would type it: the program's name, not the path it
// was started by, then the subcommand and the arguments as given.
TEST(SimOptions, KeepTheWordsOfTheCommandLineForTheDocuments) {
  const char* plain[] = {"/home/someone/build/vantrel-sim", "--games", "5", "--json"};
  const ParsedCommandLine run = ParseSimCommandLine(4, plain);
  ASSERT_TRUE(run.Options);
  EXPECT_EQ(run.Options->Command,
            (std::vector<std::string>{"vantrel-sim", "--games", "5", "--json"}));
  // The odds parser gets its arguments from the subcommand's name on, without the program's name,
  // yet the recorded command must have "vantrel-sim" in front.
  const char* odds[] = {"odds", "--games", "7", "--seed", "1"};
  const auto parsed = ParseOddsCommandLine(5, odds);
  ASSERT_TRUE(parsed.Options);
  EXPECT_EQ(parsed.Options->Command,
            (std::vector<std::string>{"vantrel-sim", "odds", "--games", "7", "--seed", "1"}));
}

TEST(SimOptions, ReadsEveryOption) {
  const ParsedCommandLine parsed = Parse(
      {"--strikes", "13",        "--games", "5000000000", "--seed",   "4294967295", "--show",
       "one,long",  "--runs",    "4",       "--list",     "--replay", "3",          "--replay",
       "1",         "--threads", "7",       "--json",     "--quiet",  "--kernel",   "portable"});
  ASSERT_TRUE(parsed.Options) << parsed.Error;
  const SimOptions& o = *parsed.Options;
  EXPECT_EQ(o.Settings.StrikeLimit, 13);
  // 5000000000 does not fit in 32 bits, so the count must be read as a 64-bit number. The seed
  // below is the largest that 32 bits can hold.
  EXPECT_EQ(o.Settings.GamesToPlay, 5000000000);
  EXPECT_EQ(o.Play.Seed, 4294967295u);
  // --show replaces the default choice and does not add to it: "one,long" turns the zero filter
  // off.
  EXPECT_FALSE(o.Settings.Filters.Zerobox);
  EXPECT_TRUE(o.Settings.Filters.OneBox);
  EXPECT_TRUE(o.Settings.Filters.Longbox);
  EXPECT_EQ(o.Runs, 4);
  EXPECT_TRUE(o.ShowList);
  // Replays keep the order in which they were typed; they are not sorted.
  EXPECT_EQ(o.Replays, (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(o.Play.Threads, 7);
  EXPECT_TRUE(o.Json);
  EXPECT_TRUE(o.Play.Quiet);
  EXPECT_EQ(o.Play.Kernel, KernelIsa::Portable);
}

TEST(SimOptions, KernelIsTheFastestUnlessNamedAndEveryNameIsInTheHelp) {
  const ParsedCommandLine plain = Parse({});
  ASSERT_TRUE(plain.Options);
  EXPECT_EQ(plain.Options->Play.Kernel, BestKernelIsa());
  const std::string help = Parse({"--help"}).Output;
  for (KernelIsa isa : AllKernelIsas()) {
    // The help names every kernel, also those this machine cannot run. Only supported ones are
    // then parsed, as the rest cannot be expected to be accepted here.
    EXPECT_NE(help.find(std::string(KernelIsaName(isa))), std::string::npos) << KernelIsaName(isa);
    if (!KernelIsaSupported(isa)) continue;
    // The name is passed on as a C string, so the text behind KernelIsaName must end in a null
    // character.
    const ParsedCommandLine named = Parse({"--kernel", KernelIsaName(isa).data()});
    ASSERT_TRUE(named.Options) << named.Error;
    EXPECT_EQ(named.Options->Play.Kernel, isa);
  }
}

TEST(SimOptions, BadInputIsOneLineAndExitStatus2) {
  // Many entries sit just outside a range: strikes 0 and 14, replays 0 and 101, threads 0 and
  // 1025, a seed of 2^32. Others are texts a lenient number reader would take in part or in full,
  // such as "10k", " 3", "+2" and "0x10". The products are judged whichever option comes first: 3
  // x 375299968947542 is 2 more than 2^50.
  const std::vector<std::vector<const char*>> bad = {
      {"--strikes", "0"},
      {"--strikes", "14"},
      {"--strikes", "x"},
      {"--strikes"},
      {"--games", "0"},
      {"--games", "-5"},
      {"--games", "1e5"},
      {"--games", "10k"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--show", "zero,"},
      {"--show", "two"},
      {"--show", ""},
      {"--show", "none,all"},
      {"--runs", "0"},
      {"--replay", "0"},
      {"--replay", "101"},
      {"--frobnicate"},
      {"stray"},
      {"--games", "010x"},
      {"--games", "0x10"},
      {"--games", "99999999999999999999"},
      {"--strikes", " 3"},
      {"--runs", "+2"},
      {"--threads", "0"},
      {"--threads", "1025"},
      {"--threads", "x"},
      {"--threads"},
      {"--json", "1"},
      {"--threads", "010x"},
      {"--kernel", "avx3"},
      {"--kernel", ""},
      {"--kernel"},
      // Games x runs past 2^50 could not be added up.
      {"--games", "9223372036854759425"},
      {"--games", "1125899906842625"},
      {"--games", "562949953421313", "--runs", "2"},
      {"--runs", "3", "--games", "375299968947542"},
      {"--runs", "1125899906842625"},
  };
  for (const auto& args : bad) {
    const ParsedCommandLine parsed = Parse(args);
    std::string shown;
    for (const char* a : args) shown += std::string(a) + " ";
    EXPECT_FALSE(parsed.Options) << shown;
    EXPECT_EQ(parsed.ExitCode, 2) << shown;
    EXPECT_FALSE(parsed.Error.empty()) << shown;
    EXPECT_EQ(parsed.Error.find('\n'), std::string::npos) << shown;
  }
}

TEST(SimOptions, GamesTimesRunsMayReachTwoToThe50) {
  // Each pair multiplies to exactly 2^50, the last value allowed; 562949953421312 is 2^49. One
  // game more in each of two runs gives 2^50 + 2 and is refused.
  for (const auto& [games, runs] : std::vector<std::pair<const char*, const char*>>{
           {"1125899906842624", "1"}, {"562949953421312", "2"}, {"1", "1125899906842624"}}) {
    const ParsedCommandLine parsed = Parse({"--games", games, "--runs", runs});
    EXPECT_TRUE(parsed.Options) << games << " x " << runs << ": " << parsed.Error;
  }
  const ParsedCommandLine over = Parse({"--games", "562949953421313", "--runs", "2"});
  EXPECT_EQ(over.Error,
            "vantrel-sim: --games x --runs: 562949953421313 x 2 games is more than "
            "1125899906842624 (2^50)");
  EXPECT_NE(Parse({"--help"}).Output.find("1125899906842624 (2^50)"), std::string::npos);
}

TEST(SimOptions, UnexpectedArgumentsAreListedAsTyped) {
  // There is no short form -g, so its 5 is left over as well. In the next case --games takes only
  // the 5, and 6 and 7 remain. The message changes to the singular for one leftover.
  EXPECT_EQ(Parse({"-g", "5"}).Error,
            "vantrel-sim: The following arguments were not expected: -g 5");
  EXPECT_EQ(Parse({"--games", "5", "6", "7"}).Error,
            "vantrel-sim: The following arguments were not expected: 6 7");
  EXPECT_EQ(Parse({"stray"}).Error, "vantrel-sim: The following argument was not expected: stray");
}

TEST(SimOptions, NumbersAreReadAsPlainDecimal) {
  // "09" is not a valid octal number at all, so a reader that took the leading zero as octal would
  // fail on it or stop at 0.
  const ParsedCommandLine parsed = Parse({"--games", "010", "--strikes", "09"});
  ASSERT_TRUE(parsed.Options) << parsed.Error;
  EXPECT_EQ(parsed.Options->Settings.GamesToPlay, 10);  // not octal 8
  EXPECT_EQ(parsed.Options->Settings.StrikeLimit, 9);
}

// The man page and the bash completion find the subcommands in --help: each on a line of its
// own after "Subcommands:", two spaces in, its summary where the options' descriptions start.
TEST(SimOptions, HelpListsEverySubcommandWhereTheCompletionReadsIt) {
  const std::string help = Parse({"--help"}).Output;
  const std::size_t list = help.find("\nSubcommands:\n");
  ASSERT_NE(list, std::string::npos);
  // The distance from the start of the help option's line to its description gives the column at
  // which summaries must begin.
  const std::size_t column = help.find("Print this help message") - help.find("  -h,--help");
  ASSERT_FALSE(Subcommands().empty());
  for (const Command& command : Subcommands()) {
    std::string line = "\n  " + std::string(command.Name);
    // The line starts with a newline that takes no column, hence the + 1. "\n  odds" has 7
    // characters but fills 6 columns, so a description column of 30 would need 30 - 7 + 1 = 24
    // spaces.
    line += std::string(column - line.size() + 1, ' ') + std::string(command.Summary);
    EXPECT_NE(help.find(line, list), std::string::npos) << command.Name;
    const char* argv[] = {"vantrel-sim", command.Name.data(), "--help"};
    // The address is compared, so the lookup must return the entry of the table itself and not a
    // copy.
    EXPECT_EQ(FindSubcommand(3, argv), &command);
  }
  const char* plain[] = {"vantrel-sim", "--games", "odds"};
  // "odds" is the value of --games here, not the first argument, so it must not be taken for a
  // subcommand. With a count of 1 there is no argument to look at.
  EXPECT_EQ(FindSubcommand(3, plain), nullptr);
  EXPECT_EQ(FindSubcommand(1, plain), nullptr);
  // A name longer than the column still keeps a space before its summary.
  EXPECT_NE(SubcommandsHelp(4).find("\n  odds The odds"), std::string::npos);
}

TEST(SimOptions, HelpExplainsWhyLimitsStopAt13) {
  const ParsedCommandLine help = Parse({"--help"});
  // Options is empty for help just as it is for an error; the exit status tells them apart.
  EXPECT_FALSE(help.Options);
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Output.find("--strikes"), std::string::npos);
  EXPECT_NE(help.Output.find("thirteen passes"), std::string::npos);
  const ParsedCommandLine version = Parse({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  // rfind with position 0 matches only at the very start, so this checks the prefix and leaves the
  // version number open.
  EXPECT_EQ(version.Output.rfind("vantrel-sim ", 0), 0u);
}

}  // namespace
}  // namespace vantrel
