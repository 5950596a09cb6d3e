/*
 * Defines options that several subcommands register on their CLI11 app, with the checks behind
 * them. Numbers are validated and normalised while CLI11 parses. Deck and kernel arrive as plain
 * words instead, and are looked up after parsing through DeckNamed and ReadKernelWord, so that a
 * refusal has this program's wording.
 */
#include "cli/shared_options.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <thread>

namespace vantrel {

std::int32_t DefaultThreadCount() {
  const unsigned hardware = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown; the lower bound turns that into
  // one thread.
  return static_cast<std::int32_t>(std::clamp<unsigned>(hardware, 1, kMaxThreads));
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
        // The minus is let through so that a range may go below zero. Text such as "1-2" passes
        // this test but is refused because from_chars stops before its end, and an overflowing
        // number is refused through `error`.
        const bool digitsOnly =
            !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
        if (!digitsOnly || error != std::errc() || end != last || value < low || value > high)
          return "'" + text + "' is not a whole number from " + range;
        text = std::to_string(value);  // leading zeros gone, so nothing reads as octal
        return {};
      },
      "");
}

CLI::Option* AddSeedOption(CLI::App& app, PlayOptions& play, const std::string& description) {
  // The value is read as 64 bits and limited to the 32-bit range, so the cast loses nothing. The
  // callback refers to `play`, which must therefore outlive the parsing; without the option, the
  // seed stays as it was.
  return app
      .add_option_function<std::int64_t>(
          "--seed", [&play](std::int64_t seed) { play.Seed = static_cast<std::uint32_t>(seed); },
          description)
      ->type_name("N")
      ->transform(WholeNumber(0, 4294967295));
}

CLI::Option* AddThreadsOption(CLI::App& app, PlayOptions& play, const std::string& description) {
  return app.add_option("--threads", play.Threads, description)
      ->type_name("N")
      ->transform(WholeNumber(1, kMaxThreads));
}

CLI::Option* AddQuietFlag(CLI::App& app, PlayOptions& play) {
  return app.add_flag("--quiet", play.Quiet, "No progress line on a terminal");
}

CLI::Option* AddDeckOption(CLI::App& app, std::string& word, const std::string& description) {
  return app.add_option("--deck", word, description)->type_name("KIND");
}

std::optional<DeckKind> DeckNamed(const std::string& word) {
  // The match is exact, so "Legacy" with a capital would not be found if the name is in lower
  // case.
  for (const DeckKind kind : {DeckKind::Legacy, DeckKind::Uniform})
    if (word == DeckKindName(kind)) return kind;
  return std::nullopt;
}

std::string UnknownDeckMessage(const std::string& word) {
  return "--deck: '" + word + "' is neither legacy nor uniform";
}

namespace {

std::string KernelNames() {
  std::string names;
  // The reference first and the fastest last: the list the other way round.
  const std::span<const KernelIsa> all = AllKernelIsas();
  for (auto isa = all.rbegin(); isa != all.rend(); ++isa) {
    if (!names.empty()) names += ", ";
    names += KernelIsaName(*isa);
  }
  return names;
}

}  // namespace

CLI::Option* AddKernelOption(CLI::App& app, std::string& word) {
  return app
      .add_option("--kernel", word,
                  "The kernel that plays: " + KernelNames() +
                      " (default: the fastest this machine runs; --list-kernels names those it "
                      "runs); the results are the same for every kernel")
      ->type_name("NAME");
}

std::optional<std::string> ReadKernelWord(const CLI::Option& option, const std::string& word,
                                          PlayOptions& play) {
  // An absent option is no error: play.Kernel keeps its value, and the empty result means the same
  // as for an accepted name.
  if (option.count() == 0) return std::nullopt;
  const std::optional<KernelIsa> isa = KernelIsaNamed(word);
  if (!isa) return "--kernel: '" + word + "' is none of " + KernelNames();
  // A known name can still be refused with an exception by RequireKernelIsa, which becomes a
  // message here; play.Kernel is set only after both checks pass.
  try {
    RequireKernelIsa(*isa);
  } catch (const std::invalid_argument& refusal) {
    return "--kernel: " + std::string(refusal.what());
  }
  play.Kernel = *isa;
  return std::nullopt;
}

}  // namespace vantrel
