#pragma once
// The options the commands share, each defined once: how a number is read, --seed, --threads,
// --quiet and --deck. A command adds them where they belong in its own --help.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "simulation/kernel/kernel.h"
#include "simulation/rules/fair_deck.h"

namespace vantrel {

inline constexpr std::int32_t kMaxThreads = 1024;

// Every hardware thread, or 1 when the count is unknown.
std::int32_t DefaultThreadCount();

// How a command that plays games plays them; none of it changes a result.
struct PlayOptions {
  std::optional<std::uint32_t> Seed;  // none: seeded from the clock, printed on stderr
  std::int32_t Threads = DefaultThreadCount();
  bool Quiet = false;                  // no progress line
  KernelIsa Kernel = BestKernelIsa();  // --kernel, for benchmarks and bug reports
};

// A validator for plain decimal digits within [low, high], read as decimal whatever the zeros.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);

// --seed N, 0 to 2^32 - 1.
CLI::Option* AddSeedOption(CLI::App& app, PlayOptions& play, const std::string& description);
// --threads N, 1 to kMaxThreads.
CLI::Option* AddThreadsOption(CLI::App& app, PlayOptions& play, const std::string& description);
// --quiet.
CLI::Option* AddQuietFlag(CLI::App& app, PlayOptions& play);

// --deck KIND into `word`, read by DeckNamed once the line is parsed.
CLI::Option* AddDeckOption(CLI::App& app, std::string& word, const std::string& description);
// The deck a --deck word names; nothing for a word that names none.
std::optional<DeckKind> DeckNamed(const std::string& word);
// The refusal of a --deck word that names no deck.
std::string UnknownDeckMessage(const std::string& word);

// --kernel NAME into `word`, read by ReadKernelWord once the line is parsed; its help lists the
// kernels' names.
CLI::Option* AddKernelOption(CLI::App& app, std::string& word);
// Sets play.Kernel to the kernel a --kernel word names, when `option` was given. The refusal,
// one line, when the word names none or one this machine cannot run.
std::optional<std::string> ReadKernelWord(const CLI::Option& option, const std::string& word,
                                          PlayOptions& play);

}  // namespace vantrel
