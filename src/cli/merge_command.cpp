#include "cli/merge_command.h"

#include <cassert>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/checkpoint_file.h"
#include "cli/locale_separators.h"
#include "cli/name_list.h"
#include "cli/odds_document.h"
#include "cli/odds_options.h"
#include "cli/odds_output.h"
#include "reports/number_format.h"
#include "simulation/odds/odds_coverage.h"

namespace vantrel {

namespace {

// The parts read so far: their names and slices, and their figures added into one document of
// the run's every deal. No part's document is kept, so that many thousands of shards take
// little memory.
struct Merged {
  const std::vector<std::string>& Files;
  std::vector<PartSlice> Slices;      // of Files[0 .. Slices.size() - 1]
  std::optional<OddsDocument> Whole;  // the first part's settings, the sum of the figures
  bool SumsOverflowed = false;        // only overlapping parts can: their slices are then named
};

// The files named on the command line, @LIST and --from LIST replaced by the names they hold.
std::optional<int> FilesToMerge(const MergeOptions& options, std::vector<std::string>& files) {
  const auto readList = [&files](const std::string& list, const std::string& shown) {
    std::string error;
    if (ReadNameList(list, files, error)) return std::optional<int>();
    return std::optional<int>(Fail("merge", shown + ": " + error));
  };
  for (const std::string& file : options.Files) {
    if (!file.starts_with('@')) {
      files.push_back(file);
    } else if (const std::optional<int> failed = readList(file.substr(1), file)) {
      return failed;
    }
  }
  for (const std::string& list : options.Lists)
    if (const std::optional<int> failed = readList(list, "--from " + list)) return failed;
  if (files.empty()) return Fail("merge", "the lists name no document");
  return std::nullopt;
}

// Reads one part and adds it. All must be results of one run; the exit status of the first
// that is not.
std::optional<int> AddPart(Merged& merged) {
  const std::string& file = merged.Files[merged.Slices.size()];
  std::string text, error;
  if (ReadWholeFile(file, text, error) != FileRead::Read) return Fail("merge", file + ": " + error);
  const ReadOddsDocument read = ParseOddsDocument(text);
  if (!read.Document)
    return Fail("merge", file + ": not a result of vantrel-sim odds --json (" + read.Error + ")");
  const OddsDocument& d = *read.Document;
  if (!merged.Whole) {
    merged.Whole = d;
    merged.Whole->ShardIndex = 0;
    merged.Whole->ShardCount = 1;
    merged.Whole->Slice = OddsSlice{0, d.Total};
    merged.Whole->Tally = OddsTally{};
  } else if (!(d.Deals == merged.Whole->Deals) || d.Total != merged.Whole->Total) {
    OddsDocument first = *merged.Whole;
    const PartSlice& firstSlice = merged.Slices.front();
    first.ShardIndex = firstSlice.ShardIndex;
    first.ShardCount = firstSlice.ShardCount;
    return Fail("merge", file + " and " + merged.Files.front() + " are of different runs (" +
                             OddsSettingsText(d) + " and " + OddsSettingsText(first) + ")");
  }
  merged.Slices.push_back(PartSlice{d.Slice, d.ShardIndex, d.ShardCount, merged.Slices.size()});
  try {
    if (!merged.SumsOverflowed) AddOddsTally(merged.Whole->Tally, d.Tally);
    merged.Whole->Kernels = JoinKernels(merged.Whole->Kernels, d.Kernels);
  } catch (const std::overflow_error&) {
    merged.SumsOverflowed = true;
  }
  return std::nullopt;
}

// "5, 6, 40 to 63": numbers in order, runs of three or more as their ends.
std::string NumbersText(const std::vector<std::int64_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    const auto add = [&text](const std::string& more) {
      text += (text.empty() ? "" : ", ") + more;
    };
    if (j - i >= 2) {
      add(std::to_string(numbers[i]) + " to " + std::to_string(numbers[j]));
    } else {
      for (std::size_t k = i; k <= j; ++k) add(std::to_string(numbers[k]));
    }
    i = j + 1;
  }
  return text;
}

// "slices missing: games 125000 to 187499 (shard 2 of 4)".
std::string MissingText(const OddsCoverage& coverage, const char* unit) {
  std::string text;
  for (const OddsSlice& gap : coverage.MissingDeals)
    text += (text.empty() ? "" : ", ") + std::to_string(gap.First) + " to " +
            std::to_string(gap.First + gap.Count - 1);
  text = "slices missing: " + std::string(unit) + text;
  if (coverage.ShardCount && !coverage.MissingShards.empty())
    text += std::string(coverage.MissingShards.size() == 1 ? " (shard " : " (shards ") +
            NumbersText(coverage.MissingShards) + " of " + std::to_string(*coverage.ShardCount) +
            ")";
  return text;
}

// The whole run from the parts, or with --partial the part at hand marked as one. The exit
// status when two slices overlap or some are missing: no part is ever shown as the whole.
int Join(Merged& merged, bool partial, OddsFormat format) {
  OddsDocument& whole = *merged.Whole;
  const char* unit = whole.Deals.Exhaustive ? "states " : "games ";
  const OddsCoverage coverage = CoverageOf(merged.Slices, whole.Total);
  if (coverage.Overlapping) {
    const OddsSlice& shared = coverage.Overlapping->Shared;
    return Fail("merge", merged.Files[coverage.Overlapping->Later] + " and " +
                             merged.Files[coverage.Overlapping->Earlier] + " overlap (" + unit +
                             std::to_string(shared.First) + " to " +
                             std::to_string(shared.First + shared.Count - 1) + ")");
  }
  // Slices that do not overlap hold at most 2^50 deals in all, whose sums stay below 2^60.
  if (merged.SumsOverflowed) return Fail("merge", "the figures add up past 2^63");
  if (!coverage.Whole() && !partial)
    return Fail("merge",
                MissingText(coverage, unit) + "; no table of a part presented as the whole");
  whole.Done = coverage.DealsPresent;
  if (!coverage.Whole()) {
    const NumberSeparators separators = SeparatorsFromEnvironment();
    std::cout << "part: "
              << FormatGrouped(static_cast<long double>(coverage.DealsPresent), separators)
              << " of " << FormatGrouped(static_cast<long double>(whole.Total), separators)
              << " deals; the table holds these alone\n";
    PrintOddsDocument(whole, OddsFormat::Table);
    return Fail("merge", MissingText(coverage, unit) + "; the table above is of a part only");
  }
  // What merge writes, its own reader accepts.
  if (const std::string fault = OddsDocumentFault(whole); !fault.empty())
    return Fail("merge", "the parts do not add up to a sound whole (" + fault + ")");
  PrintOddsDocument(whole, format);
  return 0;
}

}  // namespace

int RunMergeCommand(int argc, const char* const* argv) {
  assert(argc >= 1 && std::string_view(argv[0]) == "merge");
  const auto parsed = ParseMergeCommandLine(argc, argv);
  if (!parsed.Options) return FinishUnrun(parsed);
  std::vector<std::string> files;
  if (const std::optional<int> refused = FilesToMerge(*parsed.Options, files)) return *refused;
  Merged merged{files, {}, std::nullopt, false};
  while (merged.Slices.size() < files.size())
    if (const std::optional<int> refused = AddPart(merged)) return *refused;
  merged.Whole->Command = parsed.Options->Command;  // the whole is merge's own document
  const OddsFormat format = parsed.Options->Json  ? OddsFormat::Json
                            : parsed.Options->Csv ? OddsFormat::Csv
                                                  : OddsFormat::Table;
  return Join(merged, parsed.Options->Partial, format);
}

}  // namespace vantrel
