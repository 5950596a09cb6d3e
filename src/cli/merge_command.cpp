#include "cli/merge_command.h"

#include <cassert>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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
// little memory. A part that cannot be read or is not of the run is left out and its fault
// kept, so that one merge names every such file and the slices they leave missing.
struct Merged {
  const std::vector<std::string>& Files;
  std::vector<PartSlice> Slices;      // of the parts added; Part is the index in Files
  std::optional<OddsDocument> Whole;  // the first part's settings, the sum of the figures
  bool SumsOverflowed = false;        // only overlapping parts can: their slices are then named
  std::vector<std::string> Faults;    // one line for each part left out, in the files' order
};

// The files named on the command line, @LIST and --from LIST replaced by the names they hold.
std::optional<int> FilesToMerge(const MergeOptions& options, std::vector<std::string>& files) {
  const auto readList = [&files](const std::string& list, const std::string& shown) {
    std::string error;
    if (ReadNameList(list, files, error)) return std::optional<int>();
    return std::optional<int>(Fail("merge", ShownName(shown) + ": " + error));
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

// Why Files[part] cannot be added, or nothing when it was. Every check of a part that can
// fail returns its reason here, so that merge goes on to the next part.
std::optional<std::string> AddPart(Merged& merged, std::size_t part) {
  const std::string file = ShownName(merged.Files[part]);  // as the lines below show it
  std::string text, error;
  if (ReadWholeFile(merged.Files[part], text, error) != FileRead::Read) return file + ": " + error;
  const ReadOddsDocument read = ParseOddsDocument(text);
  if (!read.Document)
    return file + ": not a result of vantrel-sim odds --json (" + read.Error + ")";
  if (read.Undigested) NoteUndigested("merge", file);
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
    return file + " and " + ShownName(merged.Files[firstSlice.Part]) + " are of different runs (" +
           OddsSettingsText(d) + " and " + OddsSettingsText(first) + ")";
  }
  merged.Slices.push_back(PartSlice{d.Slice, d.ShardIndex, d.ShardCount, part});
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

// "5-8,40-43,45": the indices of a job array as the scheduler takes them.
std::string ArrayIndicesText(const std::vector<std::int64_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    text += (text.empty() ? "" : ",") + std::to_string(numbers[i]) +
            (j > i ? "-" + std::to_string(numbers[j]) : "");
    i = j + 1;
  }
  return text;
}

// The submission that plays the missing shards again with the job array's script, ready to
// paste, when every part read is a shard of one count.
void PrintResubmission(const OddsDocument& whole, const OddsCoverage& coverage) {
  if (!coverage.ShardCount || coverage.MissingShards.empty()) return;
  Fail("merge",
       "to play the missing shards again, with the other sbatch options of the first "
       "submission:");
  std::cerr << "ODDS_SHARDS=" << *coverage.ShardCount << " ODDS_ARGS='" << OddsDealsText(whole)
            << "' sbatch --array=" << ArrayIndicesText(coverage.MissingShards)
            << " odds-array.sbatch\n";
}

// The whole run from the parts, or with --partial the part at hand marked as one. Every part
// left out is named first; then two slices that overlap, or the slices missing and the
// submission that plays them. No part is ever shown as the whole: the status is then 1.
int Join(Merged& merged, bool partial, OddsFormat format) {
  for (const std::string& fault : merged.Faults) Fail("merge", fault);
  if (!merged.Whole) return 1;  // no part read: the lines above say why
  OddsDocument& whole = *merged.Whole;
  const char* unit = whole.Deals.Exhaustive ? "states " : "games ";
  const OddsCoverage coverage = CoverageOf(merged.Slices, whole.Total);
  if (coverage.Overlapping) {
    const OddsSlice& shared = coverage.Overlapping->Shared;
    return Fail("merge", ShownName(merged.Files[coverage.Overlapping->Later]) + " and " +
                             ShownName(merged.Files[coverage.Overlapping->Earlier]) + " overlap (" +
                             unit + std::to_string(shared.First) + " to " +
                             std::to_string(shared.First + shared.Count - 1) + ")");
  }
  // Slices that do not overlap hold at most 2^50 deals in all, whose sums stay below 2^60.
  if (merged.SumsOverflowed) return Fail("merge", "the figures add up past 2^63");
  if (!coverage.Whole() && !partial) {
    Fail("merge", MissingText(coverage, unit) + "; no table of a part presented as the whole");
    PrintResubmission(whole, coverage);
    return 1;
  }
  whole.Done = coverage.DealsPresent;
  if (!coverage.Whole()) {
    const NumberSeparators separators = SeparatorsFromEnvironment();
    std::cout << "part: "
              << FormatGrouped(static_cast<long double>(coverage.DealsPresent), separators)
              << " of " << FormatGrouped(static_cast<long double>(whole.Total), separators)
              << " deals; the table holds these alone\n";
    PrintOddsDocument(whole, OddsFormat::Table);
    Fail("merge", MissingText(coverage, unit) + "; the table above is of a part only");
    PrintResubmission(whole, coverage);
    return 1;
  }
  if (!merged.Faults.empty())
    return Fail("merge",
                "every deal is there, but the files above are not parts of the run: "
                "leave them out");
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
  Merged merged{files, {}, std::nullopt, false, {}};
  for (std::size_t part = 0; part < files.size(); ++part)
    if (std::optional<std::string> fault = AddPart(merged, part))
      merged.Faults.push_back(std::move(*fault));
  // The whole is merge's own document.
  if (merged.Whole) merged.Whole->Command = parsed.Options->Command;
  const OddsFormat format = parsed.Options->Json  ? OddsFormat::Json
                            : parsed.Options->Csv ? OddsFormat::Csv
                                                  : OddsFormat::Table;
  return Join(merged, parsed.Options->Partial, format);
}

}  // namespace vantrel
