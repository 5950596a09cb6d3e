// Fuzz target: vantrel-sim's command line. The input's lines are the arguments.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args{"vantrel-sim"};
  while (!text.empty() && args.size() < 64) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    args.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());

  const vantrel::ParsedCommandLine parsed =
      vantrel::ParseSimCommandLine(static_cast<int>(argv.size()), argv.data());
  if (parsed.Options) {
    // Whatever is accepted can be played and added up.
    const vantrel::SimOptions& o = *parsed.Options;
    if (o.Settings.GamesToPlay < 1 || o.Runs < 1 ||
        o.Settings.GamesToPlay > vantrel::kMaxGamesSinceReset / o.Runs)
      std::abort();
    if (o.Settings.StrikeLimit < 1 || o.Settings.StrikeLimit > 13) std::abort();
    if (o.Play.Threads < 1 || o.Play.Threads > vantrel::kMaxThreads) std::abort();
    for (const std::int32_t k : o.Replays)
      if (k < 1 || k > vantrel::kSavedDealSlots) std::abort();
  } else if (parsed.ExitCode == 2) {
    // Refused: one line saying why, and nothing for stdout.
    if (parsed.Error.empty() || parsed.Error.find('\n') != std::string::npos ||
        !parsed.Output.empty())
      std::abort();
  } else if (parsed.ExitCode != 0 || parsed.Output.empty()) {
    std::abort();  // help or version, and nothing else, exits 0 without running
  }
  return 0;
}
