#include "cli/merge_command.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/checkpoint_file.h"
#include "cli/odds_document.h"
#include "cli/odds_options.h"
#include "cli/odds_output.h"

namespace vantrel {

namespace {

struct Part {
  std::string File;
  OddsDocument Document;
};

// Reads every file into `parts`, sorted by the first deal of their slices. All must be results
// of one run; the exit status of the first that is not.
std::optional<int> ReadParts(const std::vector<std::string>& files, std::vector<Part>& parts) {
  for (const std::string& file : files) {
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
                                 OddsSettingsText(d) + " and " + OddsSettingsText(first) + ")");
    }
    parts.push_back(Part{file, d});
  }
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
    return a.Document.Slice.First < b.Document.Slice.First;
  });
  return std::nullopt;
}

// Adds the sorted parts' tallies into `whole`, the document of the run's every deal. The exit
// status when two slices overlap or some are missing: no part is ever shown as the whole.
std::optional<int> JoinSlices(const std::vector<Part>& parts, OddsDocument& whole) {
  assert(!parts.empty() && "merge takes at least one FILE");
  whole = parts.front().Document;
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
  return std::nullopt;
}

}  // namespace

int RunMergeCommand(int argc, const char* const* argv) {
  assert(argc >= 1 && std::string_view(argv[0]) == "merge");
  const auto parsed = ParseMergeCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  std::vector<Part> parts;
  if (const std::optional<int> refused = ReadParts(parsed.Options->Files, parts)) return *refused;
  OddsDocument whole;
  if (const std::optional<int> refused = JoinSlices(parts, whole)) return *refused;
  PrintOddsDocument(whole, parsed.Options->Json);
  return 0;
}

}  // namespace vantrel
